/*
 * Checks how SmtpServerAddress::Parse turns what a user types into a canonical smtp or smtps URL
 * with an explicit port, and which inputs it rejects. The first test pairs each typed form with
 * its expected URL. The second confirms that each refused input gives a non-empty message and
 * leaves the output untouched.
 */
#include "notify/SmtpServerAddress.h"

#include <gtest/gtest.h>

namespace orv::notify {
namespace {

TEST(SmtpServerAddress, ReadsTheFormsTheServerBoxTakes) {
  struct Case {
    const char* typed;
    const char* url;
  };
  // Without a scheme the port decides it: 465 maps to smtps, any other port to smtp, and 25 is the
  // default. An explicit scheme wins, so smtp on 465 stays smtp, and a bare smtps defaults to 465.
  const Case cases[] = {
      {"mail.example.com", "smtp://mail.example.com:25"},
      {"  mail.example.com:587 ", "smtp://mail.example.com:587"},
      {"mail.example.com:465", "smtps://mail.example.com:465"},
      {"smtps://mail.example.com", "smtps://mail.example.com:465"},
      {"SMTPS://mail.example.com:2465", "smtps://mail.example.com:2465"},
      {"smtp://mail.example.com:465", "smtp://mail.example.com:465"},  // asked for by name
      {"smtp://127.0.0.1:2525/", "smtp://127.0.0.1:2525"},
      {"[::1]:2525", "smtp://[::1]:2525"},
      {"[2001:db8::25]", "smtp://[2001:db8::25]:25"},
  };
  for (const Case& c : cases) {
    SmtpServerAddress a;
    ASSERT_TRUE(SmtpServerAddress::Parse(c.typed, a).ok()) << c.typed;
    EXPECT_EQ(a.Url(), c.url) << c.typed;
  }
}

TEST(SmtpServerAddress, RefusesWhatIsNoServer) {
  // A bare IPv6 address must be bracketed, ports 0 and above 65535 are out of range, and user
  // info, paths, spaces, other schemes and line breaks are all refused.
  for (const char* typed :
       {"", "   ", "mail.example.com:", "mail.example.com:0", "mail.example.com:65536",
        "mail.example.com:25x", "user@mail.example.com", "mail.example.com/path", "mail example",
        "::1", "[::1", "[::1]x", "smtp://", "http://mail.example.com", "mail.example.com\r\n"}) {
    SmtpServerAddress a;
    // Pre-filling host lets the test confirm that a failed Parse leaves the output as it was.
    a.host = "kept";
    const platform::Status st = SmtpServerAddress::Parse(typed, a);
    EXPECT_FALSE(st.ok()) << typed;
    EXPECT_FALSE(st.message().empty());
    EXPECT_EQ(a.host, "kept") << typed;
  }
}

}  // namespace
}  // namespace orv::notify
