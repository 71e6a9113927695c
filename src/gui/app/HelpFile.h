#pragma once

#include <QString>
#include <QStringList>

namespace orv::gui {

// Where the manual's first page is: the installed manual found from the program's own folder
// (so an unpacked or relocated installation finds its own), the source tree's docs folder for
// a program run from its build folder, then the manual at the installed place.
class HelpFile {
 public:
  static constexpr const char* kIndexPage = "index.html";

  // The folders searched, in order, without duplicates.
  [[nodiscard]] static QStringList Candidates();
  // The first existing index page, or an empty string.
  [[nodiscard]] static QString Find();
};

}  // namespace orv::gui
