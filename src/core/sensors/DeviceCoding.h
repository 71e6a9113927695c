#pragma once

namespace orv::sensors {

// What the link knows about the device whose readings are being converted.
struct DeviceCoding {
  double firmwareVersion = 6.0;
  bool receiverMode = false;              // readings come through a wireless receiver
  bool receiverTenBit = false;            // receiver flag bit 5
  bool receiverLinearThermistor = false;  // receiver flag bit 6
  bool firstGenerationStatus = false;  // a direct logger answered with the first-generation record
  bool firstGenerationLinearThermistor = false;  // ... and that record reported firmware >= 7.2

  // One byte per reading and table-based temperatures.
  [[nodiscard]] bool EightBit() const {
    return receiverMode ? !receiverTenBit : firstGenerationStatus;
  }
  // The internal sensor of eight-bit coding is a linear thermistor, not a table.
  [[nodiscard]] bool LinearThermistor() const {
    return (receiverMode && receiverLinearThermistor) || firstGenerationLinearThermistor;
  }
  // Alarm levels of firmware below 10 are coded in one byte.
  [[nodiscard]] bool OldFirmware() const { return firmwareVersion < 10.0; }
};

}  // namespace orv::sensors
