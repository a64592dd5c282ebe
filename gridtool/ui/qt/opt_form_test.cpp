#include "gridtool/ui/qt/opt_form.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "gridtool/ui/qt/outline_shape.h"
#include "gridtool/ui/qt/test_support/ui_test_support.h"

using ui_testing::AnswerNextModal;

namespace {

QPoint Offset(const TOptForm& form) { return form.MovShape->pos() - form.BaseShape->pos(); }

}  // namespace

TEST(OptForm, WindowAndControls) {
  TOptForm form(nullptr);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("上級者向けOption"));
  EXPECT_EQ(form.size(), QSize(272, 264));
  EXPECT_EQ(form.minimumSize(), form.maximumSize());
  EXPECT_EQ(form.font().families().first(), QStringLiteral("MS Shell Dlg 2"));
  EXPECT_TRUE(form.font().families().contains(QStringLiteral("IPAPGothic")));
  EXPECT_EQ(form.font().pixelSize(), 12);
  EXPECT_EQ(
      form.Label1->text(),
      QStringLiteral(
          "グリッドを指定したドット分ずらして描画できます。\n南北及び東西に－４～＋３ドットずらすことができます。"));
  EXPECT_EQ(form.Label1->pos(), QPoint(12, 4));
  // Both lines show whole, inside the bevel's right edge and above the bevel.
  EXPECT_LE(form.Label1->x() + form.Label1->sizeHint().width(), form.Bevel1->geometry().right() + 1);
  EXPECT_LE(form.Label1->y() + form.Label1->sizeHint().height(), form.Bevel1->y());
  EXPECT_EQ(form.DeltaLB->text(), QStringLiteral("北0 / 西0"));
  EXPECT_EQ(form.BaseShape->geometry(), QRect(112, 108, 54, 54));
  EXPECT_EQ(form.MovShape->geometry(), QRect(112, 108, 54, 54));
  EXPECT_EQ(form.BaseShape->PenColor(), QColor(Qt::black));
  EXPECT_EQ(form.MovShape->PenColor(), QColor(255, 0, 255));
  EXPECT_EQ(form.MovShape->PenWidth(), 6);

  const struct {
    QPushButton* button;
    const char* caption;
    QRect place;
  } buttons[] = {
      {form.NBtn, "北", QRect(120, 52, 37, 21)},          {form.EBtn, "東", QRect(216, 124, 37, 21)},
      {form.SBtn, "南", QRect(120, 196, 37, 21)},         {form.WBtn, "西", QRect(20, 124, 37, 21)},
      {form.Clear, "Clear", QRect(216, 196, 37, 21)},     {form.Button1, "&Ok", QRect(36, 236, 75, 21)},
      {form.Button2, "&Cancel", QRect(164, 236, 75, 21)},
  };
  for (std::size_t i = 0; i < std::size(buttons); ++i) {
    EXPECT_EQ(buttons[i].button->text(), QString::fromUtf8(buttons[i].caption));
    EXPECT_EQ(buttons[i].button->geometry(), buttons[i].place) << buttons[i].caption;
    // Tab order: north, east, south, west, Clear, OK, Cancel.
    if (i + 1 < std::size(buttons)) {
      EXPECT_EQ(buttons[i].button->nextInFocusChain(), buttons[i + 1].button) << buttons[i].caption;
    }
  }
}

TEST(OptForm, ButtonsMoveTheSquareSixPixelsPerDot) {
  TOptForm form(nullptr);
  form.show();
  const struct {
    const char* name;
    std::vector<QPushButton * TOptForm::*> clicks;
    const char* text;
    QPoint offset;
  } cases[] = {
      {"south five times",
       {&TOptForm::SBtn, &TOptForm::SBtn, &TOptForm::SBtn, &TOptForm::SBtn, &TOptForm::SBtn},
       "南4 / 西0",
       QPoint(0, 24)},
      {"north four times",
       {&TOptForm::NBtn, &TOptForm::NBtn, &TOptForm::NBtn, &TOptForm::NBtn},
       "北3 / 西0",
       QPoint(0, -18)},
      {"east twice, north once", {&TOptForm::EBtn, &TOptForm::EBtn, &TOptForm::NBtn}, "北1 / 東2", QPoint(12, -6)},
      {"west, then Clear", {&TOptForm::WBtn, &TOptForm::SBtn, &TOptForm::Clear}, "北0 / 西0", QPoint(0, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    form.ClearClick();
    for (auto button : c.clicks) QTest::mouseClick(form.*button, Qt::LeftButton);
    EXPECT_EQ(form.DeltaLB->text(), QString::fromUtf8(c.text));
    EXPECT_EQ(Offset(form), c.offset);
    EXPECT_EQ(form.BaseShape->pos(), QPoint(112, 108));
  }
}

// Opened, the dialog has the keyboard on the north button, the first of its tab order: Enter
// steps the grid north and leaves the dialog open.
TEST(OptForm, OpensWithTheKeyboardOnTheFirstControl) {
  TOptForm form(nullptr);
  form.show();
  QApplication::processEvents();
  EXPECT_EQ(form.focusWidget(), form.NBtn);
  QTest::keyClick(form.focusWidget(), Qt::Key_Return);
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.DeltaY(), -1);
  EXPECT_EQ(form.DeltaX(), 0);
  form.reject();
}

TEST(OptForm, EnterPressesTheFocusedButtonOrOkAndEscapeCancels) {
  const struct {
    const char* name;
    std::function<void(TOptForm*)> keys;
    bool ok;
    std::int32_t y, x;
  } cases[] = {
      {"Enter on the focused north button steps, Enter on OK closes",
       [](TOptForm* f) {
         f->NBtn->setFocus();
         QTest::keyClick(f->NBtn, Qt::Key_Return);
         QTest::keyClick(f->NBtn, Qt::Key_Enter);
         f->Button1->setFocus();
         QTest::keyClick(f->Button1, Qt::Key_Return);
       },
       true, -2, 0},
      {"Enter on the focused Cancel button cancels",
       [](TOptForm* f) {
         f->EBtn->click();
         f->Button2->setFocus();
         QTest::keyClick(f->Button2, Qt::Key_Return);
       },
       false, 0, 0},
      {"Enter with the focus on no button is OK",
       [](TOptForm* f) {
         f->EBtn->click();
         if (QWidget* focused = f->focusWidget()) focused->clearFocus();
         QTest::keyClick(f, Qt::Key_Return);
       },
       true, 0, 1},
      {"Escape is Cancel",
       [](TOptForm* f) {
         f->SBtn->click();
         QTest::keyClick(f->focusWidget() ? f->focusWidget() : f, Qt::Key_Escape);
       },
       false, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::int32_t y = 0, x = 0;
    bool closed = true;
    AnswerNextModal<TOptForm>([&](TOptForm* form) {
      c.keys(form);
      closed = !form->isVisible();
      if (!closed) form->reject();
    });
    EXPECT_EQ(ExecuteOptForm(nullptr, y, x), c.ok);
    EXPECT_TRUE(closed);
    EXPECT_EQ(y, c.y);
    EXPECT_EQ(x, c.x);
  }
}

TEST(OptForm, ExecuteReturnsTheOffsetOnlyOnOk) {
  const struct {
    const char* name;
    std::int32_t startY, startX;
    std::function<void(TOptForm*)> answer;
    const char* shownAtStart;
    bool ok;
    std::int32_t y, x;
  } cases[] = {
      {"OK after steps", 1, 1,
       [](TOptForm* f) {
         f->SBtn->click();
         f->WBtn->click();
         f->Button1->click();
       },
       "南1 / 東1", true, 2, 0},
      {"values outside the range come back clamped", -5, 9, [](TOptForm* f) { f->Button1->click(); }, "北3 / 東4", true,
       -3, 4},
      {"Cancel keeps the caller's values", 2, 1,
       [](TOptForm* f) {
         f->NBtn->click();
         f->Button2->click();
       },
       "南2 / 東1", false, 2, 1},
      {"the close box is Cancel", -1, 3,
       [](TOptForm* f) {
         f->ClearClick();
         f->close();
       },
       "北1 / 東3", false, -1, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::int32_t y = c.startY, x = c.startX;
    QString shownAtStart;
    AnswerNextModal<TOptForm>([&](TOptForm* form) {
      shownAtStart = form->DeltaLB->text();
      c.answer(form);
    });
    EXPECT_EQ(ExecuteOptForm(nullptr, y, x), c.ok);
    EXPECT_EQ(shownAtStart, QString::fromUtf8(c.shownAtStart));
    EXPECT_EQ(y, c.y);
    EXPECT_EQ(x, c.x);
  }
}

TEST(OptForm, MapButtonBesideThePreviewCoversNoDescribedControl) {
  TOptForm form(nullptr);
  form.show();
  EXPECT_EQ(form.MapBtn->text(), QStringLiteral("マップで確認"));
  EXPECT_EQ(form.MapBtn->geometry(), QRect(168, 52, 85, 21));
  EXPECT_LE(form.MapBtn->fontMetrics().horizontalAdvance(form.MapBtn->text()), form.MapBtn->width() - 8);
  // Last in the tab order, after the described seven.
  EXPECT_EQ(form.Button2->nextInFocusChain(), form.MapBtn);
  const QRect place = form.MapBtn->geometry();
  EXPECT_TRUE(form.Bevel1->geometry().contains(place));
  for (QWidget* control :
       std::initializer_list<QWidget*>{form.Label1, form.NBtn, form.WBtn, form.EBtn, form.SBtn, form.Clear,
                                       form.BaseShape, form.DeltaLB, form.Button1, form.Button2})
    EXPECT_FALSE(control->geometry().intersects(place)) << control->metaObject()->className();
  for (int deltaY = -3; deltaY <= 4; ++deltaY)
    for (int deltaX = -3; deltaX <= 4; ++deltaX)
      EXPECT_FALSE(QRect(112 + 6 * deltaX, 108 + 6 * deltaY, 54, 54).intersects(place)) << deltaY << ", " << deltaX;
  // The dialog keeps its size.
  EXPECT_EQ(form.size(), QSize(272, 264));
}

TEST(OptForm, EveryOffsetShownIsSignalledAndTheMapButtonAsksForTheView) {
  TOptForm form(nullptr);
  std::vector<std::pair<int, int>> shown;
  int asked = 0;
  QObject::connect(&form, &TOptForm::DeltaChanged, [&](std::int32_t y, std::int32_t x) { shown.emplace_back(y, x); });
  QObject::connect(&form, &TOptForm::MapViewRequested, [&] { ++asked; });
  form.SBtn->click();
  form.EBtn->click();
  form.WBtn->click();
  form.WBtn->click();
  form.Clear->click();
  EXPECT_EQ(shown, (std::vector<std::pair<int, int>>{{1, 0}, {1, 1}, {1, 0}, {1, -1}, {0, 0}}));  // Clear: once
  form.MapBtn->click();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(form.DeltaY(), 0);
}

TEST(OptForm, ModalToItsOwnerOnly) {
  QWidget owner;
  TOptForm owned(&owner);
  EXPECT_EQ(owned.windowModality(), Qt::WindowModal);
}
