/*
 * Builds a fixed-size About box that shows the application's icon beside the version text, with
 * one OK button that accepts the dialog.
 */
#include "gui/dialogs/AboutDialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "ui/CommandLine.h"

namespace orv::gui {

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("About Orvantis Plus"));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

  auto* icon = new QLabel(this);
  // Falls back to the style's computer icon when the application has set no window icon, so the
  // icon label still has something to show.
  const QIcon appIcon = QApplication::windowIcon().isNull()
                            ? style()->standardIcon(QStyle::SP_ComputerIcon)
                            : QApplication::windowIcon();
  icon->setPixmap(appIcon.pixmap(32, 32));
  auto* version = new QLabel(QString::fromUtf8(ui::kVersionText), this);
  version->setObjectName(QStringLiteral("versionText"));

  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

  auto* row = new QHBoxLayout;
  row->addWidget(icon, 0, Qt::AlignTop);
  row->addSpacing(12);
  row->addWidget(version, 1, Qt::AlignVCenter);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addWidget(buttons);
  // The width is at least 320 pixels and the height follows the layout's hint; the fixed size
  // stops the user from resizing the dialog.
  setFixedSize(sizeHint().expandedTo(QSize(320, 0)));
}

}  // namespace orv::gui
