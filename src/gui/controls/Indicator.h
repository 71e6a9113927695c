#pragma once

#include <QAbstractButton>
#include <QColor>

namespace orv::gui {

// The indicator control: a lamp with a caption, or a banner that fills its rectangle. Its value
// is on or off; as a two-state button the user switches it (clicked(bool) gives the new value),
// otherwise it only shows what it is given. Drawn with QPainter in logical pixels.
class Indicator final : public QAbstractButton {
  Q_OBJECT

 public:
  enum class Look { kLamp, kBanner };

  explicit Indicator(Look look = Look::kLamp, QWidget* parent = nullptr);

  void SetValue(bool on) { setChecked(on); }
  [[nodiscard]] bool value() const { return isChecked(); }
  void SetColours(const QColor& on, const QColor& off);
  // Whether the user may switch it.
  void SetTwoState(bool twoState);
  [[nodiscard]] bool twoState() const { return twoState_; }

  [[nodiscard]] QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  [[nodiscard]] bool hitButton(const QPoint& pos) const override;

 private:
  Look look_;
  bool twoState_ = false;
  QColor on_{Qt::red};
  QColor off_{0x60, 0x60, 0x60};
};

}  // namespace orv::gui
