#pragma once

#include <span>

namespace orv::analysis {

inline constexpr double kKelvinOffset = 273.15;
inline constexpr double kGasConstant = 0.0083144;  // kJ/(mol K)

// The two passes of the mean kinetic temperature over a block of temperatures in °C, written
// as loops the compiler vectorises.

// Whether any temperature lies at or below low or at or above high.
[[nodiscard]] bool AnyAtOrBeyondLimits(std::span<const float> celsius, double low, double high);

// The sum of exp(-activationEnergy / ((T + 273.15) x R)): the Arrhenius terms. Summed in vector
// lanes where the processor allows, so the order of the additions (not the terms) differs
// from a plain loop.
[[nodiscard]] double SumArrheniusTerms(std::span<const float> celsius, double activationEnergy);

}  // namespace orv::analysis
