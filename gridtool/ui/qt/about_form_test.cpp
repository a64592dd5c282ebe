#include "gridtool/ui/qt/about_form.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "version.h"

TEST(AboutForm, ShowsNameRevisionAndNotice) {
  TAboutForm box(nullptr);
  EXPECT_EQ(box.windowTitle(), QStringLiteral("About Varkel Maker"));
  EXPECT_EQ(box.size(), QSize(254, 79));
  EXPECT_EQ(box.minimumSize(), box.maximumSize());
  EXPECT_EQ(box.Label1->text(), QStringLiteral("Varkel Maker for UO:ML rev 0.0.8.14"));
  EXPECT_EQ(QStringLiteral(VARKEL_VERSION), QStringLiteral("0.0.8.14"));
  // The labels stand where the box was drawn, each as tall as a whole line of its text needs
  // (descenders included) and still inside the bevel.
  const struct {
    QLabel* label;
    QRect place;
  } labels[] = {{box.Label1, QRect(8, 8, 237, 12)}, {box.Label2, QRect(8, 24, 237, 12)}};
  for (const auto& l : labels) {
    EXPECT_EQ(l.label->pos(), l.place.topLeft());
    EXPECT_EQ(l.label->width(), l.place.width());
    EXPECT_GE(l.label->height(), std::max(l.place.height(), l.label->fontMetrics().height()));
    EXPECT_LE(l.label->geometry().bottom(), box.Bevel1->geometry().bottom());
  }
  EXPECT_LT(box.Label1->geometry().bottom(), box.Label2->y());
  EXPECT_TRUE(box.Label1->alignment() & Qt::AlignHCenter);
  EXPECT_FALSE(box.Label2->text().isEmpty());
  EXPECT_EQ(box.Bevel1->geometry(), QRect(4, 4, 245, 37));
  EXPECT_EQ(box.Button1->text(), QStringLiteral("Ok"));
  EXPECT_EQ(box.Button1->geometry(), QRect(92, 48, 75, 25));
  box.show();
  box.Button1->click();
  EXPECT_EQ(box.result(), QDialog::Accepted);
  EXPECT_FALSE(box.isVisible());
}
