#include "halfmap/ui/qt/form1.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "halfmap/force_break.h"
#include "halfmap/half_map_names.h"
#include "halfmap/test_support/test_maps.h"
#include "platform/os/file_system.h"
#include "platform/os/folder_lock.h"
#include "platform/qt/test_support/drag_and_drop.h"
#include "platform/test_support/temp_folder.h"
#include "platform/test_support/ui_language_scope.h"

namespace {

using testing_support::ListFolder;
using testing_support::TempFolder;

// The window over a folder, with its controls found by their names.
class Form1Test : public testing::Test {
 protected:
  void Open() {
    form = std::make_unique<TForm1>(folder.Path());
    labels.clear();
    bars.clear();
    for (const char* name : {"Label1", "Label2", "Label3"}) labels.push_back(Child<QLabel>(name));
    for (const char* name : {"Bar1", "Bar2", "Bar3"}) bars.push_back(Child<QProgressBar>(name));
    button1 = Child<QPushButton>("Button1");
    button2 = Child<QPushButton>("Button2");
    stsbar = Child<QStatusBar>("Stsbar");
  }

  // Shows the window and lets the queued map check run.
  void ShowAndCheck() {
    form->show();
    EXPECT_EQ(Status(), "");
    QTRY_VERIFY(!Status().empty());
  }

  template <class T>
  T* Child(const char* name) {
    T* child = form->findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name;
    return child;
  }

  void PutMaps(std::initializer_list<const char*> letters) {
    for (const char* l : letters) halfmap_testing::WriteMap(HalfMapSourceName(folder.Path(), l), 12, 6);
  }

  std::string Status() const { return stsbar->currentMessage().toStdString(); }

  TempFolder folder;
  std::unique_ptr<TForm1> form;
  std::vector<QLabel*> labels;
  std::vector<QProgressBar*> bars;
  QPushButton* button1 = nullptr;
  QPushButton* button2 = nullptr;
  QStatusBar* stsbar = nullptr;
};

TEST_F(Form1Test, ShowsEveryControlWithItsCaptionBoundsAndStartState) {
  Open();
  EXPECT_EQ(form->windowTitle().toStdString(), "Trammel 1/2MAPの修正");
  EXPECT_EQ(form->size(), QSize(270, 158));
  EXPECT_EQ(form->minimumSize(), form->maximumSize());
  EXPECT_EQ(form->font().families().value(0), "MS Shell Dlg 2");
  EXPECT_EQ(form->font().pixelSize(), 12);
  EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(form->windowFlags() & Qt::WindowMinimizeButtonHint);

  struct Expected {
    QWidget* widget;
    QRect bounds;
    const char* text;
  };
  const Expected controls[] = {
      {Child<QWidget>("Bevel1"), {4, 4, 261, 89}, nullptr},
      {labels[0], {44, 12, 24, 14}, "通常"},
      {labels[1], {12, 40, 57, 14}, "固定物無し"},
      {labels[2], {48, 68, 20, 14}, "Ｘ線"},
      {bars[0], {76, 12, 181, 16}, nullptr},
      {bars[1], {76, 40, 181, 16}, nullptr},
      {bars[2], {76, 68, 181, 16}, nullptr},
      {button1, {32, 104, 75, 25}, "実行"},
      {button2, {164, 104, 75, 25}, "終了"},
      {stsbar, {0, 139, 270, 19}, nullptr},
  };
  for (const Expected& c : controls) {
    SCOPED_TRACE(c.widget->objectName().toStdString());
    EXPECT_EQ(c.widget->geometry(), c.bounds);
    if (auto* label = qobject_cast<QLabel*>(c.widget)) {
      EXPECT_EQ(label->text().toStdString(), c.text);
    }
    if (auto* button = qobject_cast<QPushButton*>(c.widget)) {
      EXPECT_EQ(button->text().toStdString(), c.text);
    }
  }
  for (QLabel* label : labels) EXPECT_TRUE(label->isEnabled());
  for (QProgressBar* bar : bars) {
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 100);
    EXPECT_EQ(bar->value(), 0);
  }
  EXPECT_FALSE(button1->isEnabled());
  EXPECT_TRUE(button2->isEnabled());
  EXPECT_EQ(Status(), "");

  // Tab order: Bar1, Bar2, Bar3, Button1, Button2. The bars keep their places but take no focus.
  const std::vector<QWidget*> tabStops{bars[0], bars[1], bars[2], button1, button2};
  std::vector<QWidget*> order;
  QWidget* w = bars[0];
  do {
    if (std::find(tabStops.begin(), tabStops.end(), w) != tabStops.end()) order.push_back(w);
    w = w->nextInFocusChain();
  } while (w != bars[0]);
  EXPECT_EQ(order, tabStops);
  for (QProgressBar* bar : bars) EXPECT_EQ(bar->focusPolicy(), Qt::NoFocus);
  for (QPushButton* button : {button1, button2}) EXPECT_TRUE(button->focusPolicy() & Qt::TabFocus);
}

// In English every text is the English table's and shows whole in its control, in the
// described geometry; the row labels stand in their own column left of the bars.
TEST_F(Form1Test, InEnglishEveryTextIsTheTablesAndShowsWholeInItsControl) {
  const testing_support::TUiLanguageScope english(TUiLanguage::English);
  const TRepairTexts& en = kEnglishRepairTexts;
  const auto fits = [](const QWidget& widget, const QString& text, int room) {
    EXPECT_LE(widget.fontMetrics().horizontalAdvance(text), room) << text.toStdString();
  };
  const auto buttonFits = [&](const QPushButton& button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    const QRect room = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
    fits(button, button.text(), room.width());
  };
  // The status bar's text shows at the bar's own letter spacing: it never had to be set closer.
  const auto statusFits = [&] {
    const qreal spacing = stsbar->font().letterSpacing();
    EXPECT_TRUE(spacing == 0 || spacing == 100) << Status();
  };

  PutMaps({"", "X"});
  Open();
  EXPECT_EQ(form->windowTitle().toStdString(), en.FormCaption);
  EXPECT_EQ(form->size(), QSize(270, 158));
  EXPECT_EQ(form->toolTip().toStdString(), en.FolderTipPrefix + folder.Path());
  for (std::size_t row = 0; row < labels.size(); ++row) {
    const TRowLabel& words = en.RowLabels[row];
    EXPECT_EQ(labels[row]->text().toStdString(), words.Caption);
    EXPECT_EQ(labels[row]->geometry(), QRect(words.Left, words.Top, words.Width, words.Height));
    EXPECT_LE(labels[row]->geometry().right(), bars[row]->x()) << words.Caption;
    fits(*labels[row], labels[row]->text(), labels[row]->width());
  }
  EXPECT_EQ(button1->text().toStdString(), en.RunCaption);
  EXPECT_EQ(button2->text().toStdString(), en.QuitCaption);
  buttonFits(*button1);
  buttonFits(*button2);

  ShowAndCheck();
  EXPECT_EQ(Status(), en.ReadyStatus);
  statusFits();
  std::string captionDuringRun;
  QTimer::singleShot(0, form.get(), [&] {
    captionDuringRun = button2->text().toStdString();
    buttonFits(*button2);
    QTest::mouseClick(button2, Qt::LeftButton);
  });
  QTest::mouseClick(button1, Qt::LeftButton);
  EXPECT_EQ(captionDuringRun, en.BreakCaption);
  EXPECT_EQ(Status(), en.BreakText);
  statusFits();
  EXPECT_EQ(button2->text().toStdString(), en.QuitCaption);
}

TEST_F(Form1Test, InEnglishTheStatusSaysFinishedOrThatNoMapIsThere) {
  const testing_support::TUiLanguageScope english(TUiLanguage::English);
  Open();
  ShowAndCheck();
  EXPECT_EQ(Status(), kEnglishRepairTexts.NoMapStatus);
  form->close();
  PutMaps({"NS"});
  Open();
  ShowAndCheck();
  QTest::mouseClick(button1, Qt::LeftButton);
  EXPECT_EQ(Status(), kEnglishRepairTexts.DoneStatus);
}

TEST_F(Form1Test, IsCentredByItsFrameOnTheScreen) {
  Open();
  form->show();
  const QRect frame = form->frameGeometry();
  const QRect area = form->screen()->availableGeometry();
  EXPECT_LE(std::abs((frame.left() + frame.right()) - (area.left() + area.right())), 1);
  EXPECT_LE(std::abs((frame.top() + frame.bottom()) - (area.top() + area.bottom())), 1);
}

TEST_F(Form1Test, OpensWithTheRunButtonFocusedAndTheKeysWorkTheButtons) {
  PutMaps({"NS"});
  Open();
  ShowAndCheck();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  EXPECT_EQ(form->focusWidget(), button1);
  // Tab moves between the two buttons alone.
  QTest::keyClick(form->focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(form->focusWidget(), button2);
  QTest::keyClick(form->focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(form->focusWidget(), button1);

  QTest::keyClick(button1, Qt::Key_Return);  // Enter runs, as Space does
  EXPECT_EQ(Status(), kDoneStatus);
  EXPECT_TRUE(FileExists(HalfMapTargetName(folder.Path(), "NS")));
  // The run button is disabled now; the focus is on Button2, where Enter closes.
  ASSERT_EQ(form->focusWidget(), button2);
  QTest::keyClick(button2, Qt::Key_Enter);
  EXPECT_FALSE(form->isVisible());
}

// However the run is started, 中断 has the focus while it goes on, so that the next key breaks
// it; after the run 終了 keeps it.
TEST_F(Form1Test, HoweverTheRunIsStartedButtonTwoHasTheFocusAndTheNextKeyBreaksIt) {
  PutMaps({"NS"});
  const struct {
    const char* name;
    std::function<void(QPushButton*)> start;
    Qt::Key breakKey;
  } cases[] = {
      {"a click", [](QPushButton* run) { QTest::mouseClick(run, Qt::LeftButton); }, Qt::Key_Space},
      {"Enter", [](QPushButton* run) { QTest::keyClick(run, Qt::Key_Return); }, Qt::Key_Return},
      {"Space", [](QPushButton* run) { QTest::keyClick(run, Qt::Key_Space); }, Qt::Key_Space},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QWidget* focusDuringRun = nullptr;
    // A regeneration that waits for the break check to break it.
    form = std::make_unique<TForm1>(
        folder.Path(), TRepairController::TFolderOrigin::Named, nullptr,
        [&](const std::string&, const std::string&, TProgressSink&, const TBreakCheck& checkBreak) {
          focusDuringRun = form->focusWidget();
          QTest::keyClick(focusDuringRun, c.breakKey);
          checkBreak();
          ADD_FAILURE() << "the key did not break the run";
        });
    button1 = Child<QPushButton>("Button1");
    button2 = Child<QPushButton>("Button2");
    stsbar = Child<QStatusBar>("Stsbar");
    ShowAndCheck();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    c.start(button1);
    EXPECT_EQ(focusDuringRun, button2);
    EXPECT_EQ(Status(), kBreakText);
    EXPECT_EQ(form->focusWidget(), button2);
    EXPECT_TRUE(form->isVisible());
  }
}

TEST_F(Form1Test, WithoutMapsTheFocusIsOnButtonTwo) {
  Open();
  ShowAndCheck();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  EXPECT_EQ(form->focusWidget(), button2);
  QTest::keyClick(button2, Qt::Key_Space);
  EXPECT_FALSE(form->isVisible());
}

TEST_F(Form1Test, RunMakesTheMapsOfTheFoundRowsAndFinishes) {
  PutMaps({"NS"});
  Open();
  ShowAndCheck();
  EXPECT_EQ(Status(), kReadyStatus);
  EXPECT_FALSE(labels[0]->isEnabled());
  EXPECT_TRUE(labels[1]->isEnabled());
  EXPECT_FALSE(labels[2]->isEnabled());
  EXPECT_TRUE(button1->isEnabled());

  // A map that appears after the check, and a second showing, change nothing.
  PutMaps({"X"});
  form->showMinimized();
  form->showNormal();
  QCoreApplication::processEvents();
  EXPECT_FALSE(labels[2]->isEnabled());

  QTest::mouseClick(button1, Qt::LeftButton);
  EXPECT_EQ(Status(), kDoneStatus);
  EXPECT_EQ(form->Controller().RunState(), TRunState::rsDone);
  EXPECT_FALSE(button1->isEnabled());
  EXPECT_EQ(button2->text().toStdString(), kQuitCaption);
  EXPECT_EQ(bars[1]->maximum(), 2);
  EXPECT_EQ(bars[1]->value(), 2);
  EXPECT_EQ(bars[2]->maximum(), 100);
  EXPECT_TRUE(FileExists(HalfMapTargetName(folder.Path(), "NS")));
  EXPECT_FALSE(FileExists(HalfMapTargetName(folder.Path(), "X")));
  EXPECT_FALSE(FileExists(HalfMapTargetName(folder.Path(), "")));

  QTest::mouseClick(button2, Qt::LeftButton);
  EXPECT_FALSE(form->isVisible());
}

// Before its run the window takes a folder dragged onto it (or a map file's folder) as its own
// and looks for the maps there; after the run, or for other files, it refuses the drag.
TEST_F(Form1Test, TakesADroppedFolderBeforeItsRunAndNoneAfterIt) {
  TempFolder maps, other;
  halfmap_testing::WriteMap(HalfMapSourceName(maps.Path(), "X"), 12, 6);
  testing_support::WriteBytes(maps.File("notes.txt"), {0});
  Open();
  ShowAndCheck();
  ASSERT_EQ(Status(), kNoMapStatus);
  EXPECT_FALSE(qt_testing::DragAndDrop(*form, {maps.File("notes.txt")}));

  EXPECT_TRUE(qt_testing::DragAndDrop(*form, {HalfMapSourceName(maps.Path(), "X")}));
  EXPECT_EQ(form->Controller().Folder(), maps.Path() + kPathDelim);
  EXPECT_EQ(form->toolTip(), FolderToolTip(maps.Path() + kPathDelim));
  EXPECT_EQ(Status(), kReadyStatus);
  EXPECT_TRUE(labels[2]->isEnabled());
  EXPECT_FALSE(labels[1]->isEnabled());
  EXPECT_TRUE(button1->isEnabled());

  QTest::mouseClick(button1, Qt::LeftButton);
  EXPECT_EQ(Status(), kDoneStatus);
  EXPECT_TRUE(FileExists(HalfMapTargetName(maps.Path(), "X")));
  EXPECT_FALSE(qt_testing::DragAndDrop(*form, {other.Path()}));
  EXPECT_EQ(form->Controller().Folder(), maps.Path() + kPathDelim);
}

TEST_F(Form1Test, WithoutMapsTheRunStaysDisabledAndButtonTwoCloses) {
  Open();
  ShowAndCheck();
  EXPECT_EQ(Status(), kNoMapStatus);
  for (QLabel* label : labels) EXPECT_FALSE(label->isEnabled());
  EXPECT_FALSE(button1->isEnabled());
  EXPECT_EQ(form->Controller().RunState(), TRunState::rsNoMap);
  QTest::mouseClick(button2, Qt::LeftButton);
  EXPECT_FALSE(form->isVisible());
}

TEST_F(Form1Test, ButtonTwoDuringARunBreaksItAndThenCloses) {
  PutMaps({"", "NS", "X"});
  Open();
  ShowAndCheck();
  std::string captionDuringRun;
  // The click waits in the event queue until the run's first break check handles it.
  QTimer::singleShot(0, form.get(), [&] {
    captionDuringRun = button2->text().toStdString();
    QTest::mouseClick(button2, Qt::LeftButton);
  });
  QTest::mouseClick(button1, Qt::LeftButton);

  EXPECT_EQ(captionDuringRun, kBreakCaption);
  EXPECT_EQ(Status(), kBreakText);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(button2->text().toStdString(), kQuitCaption);
  EXPECT_FALSE(button1->isEnabled());
  EXPECT_EQ(ListFolder(folder.Path()).size(), 3u);  // the three sources alone
  QTest::mouseClick(button2, Qt::LeftButton);
  EXPECT_FALSE(form->isVisible());
}

TEST_F(Form1Test, ClosingTheWindowDuringARunBreaksItAndThenEndsTheProgram) {
  PutMaps({"", "NS", "X"});
  Open();
  ShowAndCheck();
  bool closedWhileRunning = false;
  bool stayedOpen = false;
  // As in the program: the run starts from the event loop, and the close box is clicked while it
  // goes on; the loop ends when the window has closed.
  QGuiApplication::setQuitOnLastWindowClosed(true);
  QTimer::singleShot(0, form.get(), [&] {
    QTimer::singleShot(0, form.get(), [&] {
      closedWhileRunning = form->Controller().RunState() == TRunState::rsRunning;
      form->close();
      stayedOpen = form->isVisible();
    });
    QTest::mouseClick(button1, Qt::LeftButton);
  });
  QTimer hang;  // a hang fails instead of blocking
  hang.setSingleShot(true);
  QObject::connect(&hang, &QTimer::timeout, [] { QCoreApplication::exit(1); });
  hang.start(20000);
  const int exitCode = QApplication::exec();
  QGuiApplication::setQuitOnLastWindowClosed(false);

  EXPECT_EQ(exitCode, 0);
  EXPECT_TRUE(closedWhileRunning);
  EXPECT_TRUE(stayedOpen);  // until the run had stopped
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(Status(), kBreakText);
  EXPECT_EQ(form->Controller().RunState(), TRunState::rsDone);
  EXPECT_EQ(ListFolder(folder.Path()).size(), 3u);  // the three sources alone: nothing written
}

TEST_F(Form1Test, RunOnAFolderThatAnotherRunHoldsIsReportedAndTheRunButtonStaysReady) {
  PutMaps({"X"});
  Open();
  ShowAndCheck();
  QString reported;
  QTimer watch;  // takes the error report down once it is shown
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      reported = box->text();
      box->done(QMessageBox::Ok);
    }
  });
  watch.start(10);
  {
    const TFolderLock otherRun(folder.Path());
    QTest::mouseClick(button1, Qt::LeftButton);
  }
  watch.stop();
  EXPECT_EQ(reported.toStdString(),
            "Another run is working in the folder \"" + folder.Path() + "\"; try again when it has finished.");
  EXPECT_EQ(Status(), kReadyStatus);
  EXPECT_TRUE(button1->isEnabled());
  EXPECT_EQ(button2->text().toStdString(), kQuitCaption);
  EXPECT_EQ(form->Controller().RunState(), TRunState::rsReady);

  QTest::mouseClick(button1, Qt::LeftButton);  // once the other run has ended
  EXPECT_EQ(Status(), kDoneStatus);
  EXPECT_TRUE(FileExists(HalfMapTargetName(folder.Path(), "X")));
}

// A failed run keeps its short text in the status bar; the file and the system's reason become
// the bar's tooltip, in place of the window's (the folder).
TEST_F(Form1Test, AFailedRunShowsTheFileAndTheReasonAsTheStatusBarsTooltip) {
  PutMaps({"NS"});
  const std::string source = HalfMapSourceName(folder.Path(), "NS");
  halfmap_testing::Bytes cut = halfmap_testing::MakeMapBytes(12, 6);
  cut.resize(1100);
  testing_support::WriteBytes(source, cut);
  Open();
  ShowAndCheck();
  EXPECT_TRUE(stsbar->toolTip().isEmpty());  // the bar shows the window's tooltip
  QTest::mouseClick(button1, Qt::LeftButton);
  EXPECT_EQ(Status(), kReadFileError);
  EXPECT_EQ(stsbar->toolTip().toStdString(), "Cannot read \"" + source + "\". The file ends after 1100 bytes.");
  EXPECT_EQ(form->toolTip(), FolderToolTip(folder.Path()));
}

// An error other than the run's own texts comes in a box: its text first, then the map the run
// was at.
TEST_F(Form1Test, AnErrorBoxNamesTheMapTheRunWasAtBelowItsText) {
  PutMaps({"X"});
  form = std::make_unique<TForm1>(folder.Path(), TRepairController::TFolderOrigin::Named, nullptr,
                                  [](const std::string&, const std::string&, TProgressSink&, const TBreakCheck&) {
                                    throw std::runtime_error("disk on fire");
                                  });
  button1 = form->findChild<QPushButton*>("Button1");
  stsbar = form->findChild<QStatusBar*>("Stsbar");
  ShowAndCheck();
  QString reported;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      reported = box->text();
      box->done(QMessageBox::Ok);
    }
  });
  watch.start(10);
  QTest::mouseClick(button1, Qt::LeftButton);
  watch.stop();
  const std::string source = HalfMapSourceName(folder.Path(), "X");
  EXPECT_EQ(reported.toStdString(), "disk on fire\n\"" + source + "\"");
}

}  // namespace

// The application object lives on main's stack so that it goes before Qt's own globals.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

namespace {

// An installed brevik: its own folder holds no map. The map check asks once, with the folder
// picker and its title; the chosen folder becomes the folder of the run and of the tooltip.
class Form1FolderTest : public testing::Test {
 protected:
  void Open(TRepairController::TFolderOrigin origin) {
    form = std::make_unique<TForm1>(home.Path() + "/", origin);
    form->SetFolderPicker([this](const std::string& title, const std::string& initial, std::string& chosen) {
      questions.push_back(title + " | " + initial);
      if (answer.empty()) return false;
      chosen = answer;
      return true;
    });
    stsbar = form->findChild<QStatusBar*>("Stsbar");
    form->show();
    QTRY_VERIFY(!stsbar->currentMessage().isEmpty());
  }
  QString Tip(const TempFolder& folder) const {
    return QString::fromStdString("マップのフォルダ: " + folder.Path() + "/");
  }

  TempFolder home, maps;
  std::string answer;
  std::vector<std::string> questions;
  std::unique_ptr<TForm1> form;
  QStatusBar* stsbar = nullptr;
};

}  // namespace

TEST_F(Form1FolderTest, AChosenFolderIsWhereTheRunWorks) {
  halfmap_testing::WriteMap(HalfMapSourceName(maps.Path(), "X"), 12, 6);
  answer = maps.Path();
  Open(TRepairController::TFolderOrigin::ProgramFolder);
  EXPECT_EQ(questions, std::vector<std::string>{"UOAMのマップのあるフォルダを選択 | " + home.Path() + "/"});
  EXPECT_EQ(stsbar->currentMessage().toStdString(), kReadyStatus);
  EXPECT_EQ(form->toolTip(), Tip(maps));
  EXPECT_TRUE(form->findChild<QLabel*>("Label3")->isEnabled());
  EXPECT_FALSE(form->findChild<QLabel*>("Label1")->isEnabled());
  QTest::mouseClick(form->findChild<QPushButton*>("Button1"), Qt::LeftButton);
  EXPECT_EQ(stsbar->currentMessage().toStdString(), kDoneStatus);
  EXPECT_TRUE(FileExists(HalfMapTargetName(maps.Path(), "X")));
}

TEST_F(Form1FolderTest, CancelKeepsTheProgramsFolderAndANamedFolderIsNeverQuestioned) {
  Open(TRepairController::TFolderOrigin::ProgramFolder);
  EXPECT_EQ(questions.size(), 1u);
  EXPECT_EQ(stsbar->currentMessage().toStdString(), kNoMapStatus);
  EXPECT_EQ(form->toolTip(), Tip(home));
  EXPECT_FALSE(form->findChild<QPushButton*>("Button1")->isEnabled());

  questions.clear();
  Open(TRepairController::TFolderOrigin::Named);
  EXPECT_TRUE(questions.empty());
  EXPECT_EQ(stsbar->currentMessage().toStdString(), kNoMapStatus);
}

// The question is the system's folder picker, the one tolvane's Folder button opens.
TEST_F(Form1FolderTest, TheQuestionIsTheFolderPickerWithItsTitle) {
  form = std::make_unique<TForm1>(home.Path() + "/", TRepairController::TFolderOrigin::ProgramFolder);
  QString title;
  QTimer answerer;
  QObject::connect(&answerer, &QTimer::timeout, [&] {
    if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
      answerer.stop();
      title = dialog->windowTitle();
      dialog->reject();
    }
  });
  answerer.start(10);
  form->show();
  stsbar = form->findChild<QStatusBar*>("Stsbar");
  QTRY_VERIFY(!stsbar->currentMessage().isEmpty());
  EXPECT_EQ(title.toStdString(), "UOAMのマップのあるフォルダを選択");
  EXPECT_EQ(stsbar->currentMessage().toStdString(), kNoMapStatus);
}
