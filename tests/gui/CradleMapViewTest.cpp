/*
 * Checks the cradle map view on a three-marker model whose positions are fractions of the canvas
 * size. A locked map shows tips and asks for pop-ups only for monitored markers. An unlocked map
 * lets markers be dragged, added and removed, and bad picture files are refused. Marker rectangles
 * are indexed from 0 while cradle numbers and states start at 1, so MarkerRect(0) belongs to
 * cradle 1.
 */
#include "gui/views/CradleMapView.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QSignalSpy>
#include <QtTest/QTest>

#include "support/TempDir.h"

namespace orv::gui {
namespace {

using State = ui::CradleMapModel::State;

struct Map {
  std::vector<float> xs{0.25F, 0.5F, 0.75F};
  std::vector<float> ys{0.25F, 0.5F, 0.75F};
  // The model is built on xs and ys, and a drag later shows up in them, so both must be declared
  // before it.
  ui::CradleMapModel model{xs, ys};
  CradleMapView view{model, [](int cradle) { return QStringLiteral("Cold room %1").arg(cradle); }};

  Map() {
    view.resize(600, 450);
    view.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
  }
  QPoint Centre(int i) const { return view.MarkerRect(i).center(); }
};

TEST(CradleMapViewTest, LockedMarkersShowTheirTipAndOpenThePopupOnlyWhenMonitored) {
  Map m;
  m.view.SetMarkerState(1, State::kNoAlarm);
  m.view.SetMarkerState(2, State::kAlarm);
  QSignalSpy popups(&m.view, &CradleMapView::PopupRequested);

  QTest::mouseMove(m.view.canvas(), m.Centre(0));
  EXPECT_EQ(m.view.tipText(), "Cold room 1");
  QTest::mouseClick(m.view.canvas(), Qt::LeftButton, {}, m.Centre(1));
  ASSERT_EQ(popups.count(), 1);
  EXPECT_EQ(popups.front().at(0).toInt(), 2);
  // The request carries the cradle number and a rectangle for the pop-up, expected to be 243 by
  // 296.
  EXPECT_EQ(popups.front().at(1).toRect().size(), QSize(243, 296));

  // A grey (not monitored) marker shows no tip and opens nothing.
  QTest::mouseMove(m.view.canvas(), m.Centre(2));
  // Cradle 3 never got a state, and an unset marker counts as not monitored.
  EXPECT_TRUE(m.view.tipText().isEmpty());
  QTest::mouseClick(m.view.canvas(), Qt::LeftButton, {}, m.Centre(2));
  EXPECT_EQ(popups.count(), 1);
}

TEST(CradleMapViewTest, UnlockedMarkersAreDraggedAddedAndRemovedAndKeepTheirPlaceOnResize) {
  Map m;
  QSignalSpy changed(&m.view, &CradleMapView::MarkersChanged);
  // Locked: a drag moves nothing.
  QTest::mousePress(m.view.canvas(), Qt::LeftButton, {}, m.Centre(0));
  QTest::mouseRelease(m.view.canvas(), Qt::LeftButton, {}, QPoint(300, 100));
  EXPECT_EQ(changed.count(), 0);
  EXPECT_FLOAT_EQ(m.xs[0], 0.25F);

  m.view.lockAction()->trigger();
  EXPECT_FALSE(m.model.locked());
  const QSize canvas = m.view.canvas()->size();
  QTest::mousePress(m.view.canvas(), Qt::LeftButton, {}, m.Centre(0));
  QTest::mouseMove(m.view.canvas(), QPoint(300, 100));
  QTest::mouseRelease(m.view.canvas(), Qt::LeftButton, {}, QPoint(300, 100));
  EXPECT_EQ(changed.count(), 1);
  // The drop point is stored as a fraction of the canvas, so x 300 on a 600-pixel canvas would be
  // 0.5.
  EXPECT_FLOAT_EQ(m.xs[0], 300.0F / static_cast<float>(canvas.width()));
  EXPECT_FLOAT_EQ(m.ys[0], 100.0F / static_cast<float>(canvas.height()));

  m.view.resize(1200, 900);
  QTest::qWait(1);
  const QSize bigger = m.view.canvas()->size();
  // The stored fraction scales with the canvas, within 1.5 pixels of rounding.
  EXPECT_NEAR(m.Centre(0).x(), 300.0 * bigger.width() / canvas.width(), 1.5);
  EXPECT_NEAR(m.Centre(0).y(), 100.0 * bigger.height() / canvas.height(), 1.5);

  EXPECT_EQ(m.view.AddMarkers(2), 2);
  EXPECT_EQ(m.view.RemoveMarkers(1), 1);
  EXPECT_EQ(m.model.count(), 4);
  // Three markers plus two minus one gives four, and the drag, the add and the remove each
  // signalled once.
  EXPECT_EQ(changed.count(), 3);
}

TEST(CradleMapViewTest, AMissingOrBrokenPictureLeavesAnEmptyMap) {
  Map m;
  test::TempDir dir;
  EXPECT_FALSE(m.view.LoadPicture(QString::fromStdString(dir.File("none.jpg"))));
  const std::string broken = dir.File("broken.jpg");
  FILE* f = std::fopen(broken.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("not a picture", f);
  std::fclose(f);
  EXPECT_FALSE(m.view.LoadPicture(QString::fromStdString(broken)));
  EXPECT_FALSE(m.view.hasPicture());
  QImage site(64, 48, QImage::Format_RGB32);
  site.fill(Qt::white);
  const std::string good = dir.File("site.png");
  ASSERT_TRUE(site.save(QString::fromStdString(good)));
  EXPECT_TRUE(m.view.LoadPicture(QString::fromStdString(good)));
  m.view.repaint();  // drawing with the picture and markers does not fail
}

}  // namespace
}  // namespace orv::gui
