#pragma once

#include <QDialog>

namespace orv::gui {

// The About box: the program's icon and its version text.
class AboutDialog final : public QDialog {
  Q_OBJECT

 public:
  explicit AboutDialog(QWidget* parent = nullptr);
};

}  // namespace orv::gui
