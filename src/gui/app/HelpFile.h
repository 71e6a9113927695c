#pragma once

#include <QString>
#include <QStringList>

namespace orv::gui {

// Where the manual's first page is: installed next to the program
// (<prefix>/share/orvantis-plus/docs), or in the source tree's docs folder.
class HelpFile {
 public:
  static constexpr const char* kIndexPage = "index.html";

  // The folders searched, in order.
  [[nodiscard]] static QStringList Candidates();
  // The first existing index page, or an empty string.
  [[nodiscard]] static QString Find();
};

}  // namespace orv::gui
