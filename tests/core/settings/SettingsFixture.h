#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orv::test {

// A settings file of the given version ("1.0" .. "2.4"), written field by field from the
// file's field table with the archive writer: every field holds a value unlike its default,
// and a version holds only the fields it introduced or inherited. The values are listed in
// SettingsFixture.cpp; the tests check them by name.
// The mail password is stored in clear, as older versions of the program did.
inline constexpr const char* kFixturePassword = "s3cret!";
std::vector<std::uint8_t> BuildSettingsFixture(const std::string& version,
                                               const std::string& password = kFixturePassword);

// The fixture's daily-download folder as stored: two bytes the code page leaves undefined.
inline constexpr const char* kFixtureDailyFolder = "C:\\Daily\x81\x8D\\";

}  // namespace orv::test
