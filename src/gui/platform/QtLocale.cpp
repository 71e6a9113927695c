#include "gui/platform/QtLocale.h"

#include <QLocale>

namespace orv::gui {

std::string QtLocale::ListSeparator() const {
  // Linux locales name no list separator; where "," is the decimal point, spreadsheets and
  // desktops split lists on ";" so that numbers keep their commas.
  return QLocale().decimalPoint() == QStringLiteral(",") ? ";" : ",";
}

}  // namespace orv::gui
