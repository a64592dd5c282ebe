#include "gridtool/ui/qt/main_form.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>

#include "gridtool/map_view/map_view_placement.h"
#include "gridtool/test_support/test_maps.h"
#include "gridtool/ui/qt/map_view_form.h"
#include "gridtool/ui/qt/opt_form.h"
#include "gridtool/ui/qt/status_bar.h"
#include "gridtool/ui/qt/test_support/ui_test_support.h"
#include "gridtool/window_logic/offset_texts.h"
#include "platform/os/file_system.h"
#include "platform/os/folder_lock.h"
#include "platform/qt/frame_centring.h"
#include "platform/qt/stop_request_notifier.h"
#include "platform/qt/test_support/drag_and_drop.h"
#include "platform/test_support/temp_folder.h"
#include "poolmem/pool_entry_points.h"

using namespace testing_support;
using ui_testing::AnswerNextModal;

namespace {

// The real window, with every status text it is given kept in order, and a hook
// that a test uses to act when a text appears.
class TLoggingForm : public TForm1 {
 public:
  using TForm1::TForm1;
  void ShowStatus(const std::string& text) override {
    statusLog.push_back(text);
    TForm1::ShowStatus(text);
    if (onStatus) onStatus(text);
  }
  std::vector<std::string> statusLog;
  std::function<void(const std::string&)> onStatus;
};

class TFixedChooser : public TFolderChooser {
 public:
  bool Choose(const std::string& initialFolder, std::string& chosen) override {
    offered = initialFolder;
    if (answer.empty()) return false;
    chosen = answer;
    return true;
  }
  std::string answer;
  std::string offered;
};

constexpr std::int32_t kMapWidth = 40;
constexpr std::int32_t kMapHeight = 24;

bool Contains(const std::vector<std::string>& log, const std::string& part) {
  for (const std::string& text : log) {
    if (text.find(part) != std::string::npos) return true;
  }
  return false;
}

// A message box as the window showed it, with the actions' state at that moment.
struct ShownBox {
  QString title, text;
  QMessageBox::Icon icon;
  bool actionsRestored;
};

class MainFormTest : public ::testing::Test {
 protected:
  MainFormTest() : form(programFolder.File("tolvane")) { form.SetFolderChooser(&chooser); }

  void SetUp() override {
    // Every message box is taken down and kept, so a failing run cannot block the test.
    QObject::connect(&boxWatch, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      boxes.push_back({box->windowTitle(), box->text(), box->icon(),
                       form.MakeAct->isEnabled() && !form.CancelAct->isEnabled() && form.OpenFolderAct->isEnabled()});
      box->done(QMessageBox::Ok);
    });
    boxWatch.start(10);
    form.show();
    QCoreApplication::processEvents();
  }
  void TearDown() override {
    boxWatch.stop();
    if (!expectBoxes) {
      for (const ShownBox& box : boxes) ADD_FAILURE() << "message box: " << box.text.toStdString();
    }
  }

  // A small base map under its real name in the map folder.
  void WriteBaseMap(TFacet facet, TMapType type, TMapScale scale, RowStyle style = RowStyle::Padded) {
    WriteBytes(GetBaseMapFileName(maps.Path(), facet, type, scale), MakeMapFile(kMapWidth, kMapHeight, style));
  }
  // The Folder action, answered with the given folder.
  void ChooseFolder(const std::string& folder) {
    chooser.answer = folder;
    QTest::mouseClick(form.FolderBtn, Qt::LeftButton);
  }
  void Tick(TFacet facet, TMapScale scale) { QTest::mouseClick(form.MapBox(facet, scale), Qt::LeftButton); }
  std::string Target(const char* name) const { return maps.File(name); }
  QString Panel(int index) const { return form.StsBar->PanelText(index); }
  // Folder, Make, Option, About enabled and Cancel disabled, as after a run.
  void ExpectIdleActions() const {
    EXPECT_TRUE(form.OpenFolderAct->isEnabled());
    EXPECT_TRUE(form.MakeAct->isEnabled());
    EXPECT_TRUE(form.OptAct->isEnabled());
    EXPECT_TRUE(form.AboutAct->isEnabled());
    EXPECT_FALSE(form.CancelAct->isEnabled());
    EXPECT_FALSE(form.CancelBtn->isEnabled());
    EXPECT_TRUE(form.MakeBtn->isEnabled());
  }

  QTimer boxWatch;
  std::vector<ShownBox> boxes;
  bool expectBoxes = false;
  TempFolder programFolder;  // holds no maps: the map folder at start
  TempFolder maps;
  TFixedChooser chooser;
  TLoggingForm form;
};

}  // namespace

TEST_F(MainFormTest, StartsWithNoMapsAvailable) {
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Varkel Maker for UO:ML"));
  EXPECT_EQ(form.size(), QSize(318, 186));
  EXPECT_EQ(form.minimumSize(), form.maximumSize());
  EXPECT_EQ(form.font().families().first(), QStringLiteral("ＭＳ Ｐゴシック"));
  EXPECT_EQ(form.font().pixelSize(), 12);
  EXPECT_EQ(form.Tool().MapFolder, programFolder.Path());
  for (TFacet facet = 0; facet < kFacetCount; ++facet) {
    for (TMapScale scale = 0; scale < kMapScaleCount; ++scale) {
      EXPECT_FALSE(form.MapBox(facet, scale)->isEnabled());
      EXPECT_FALSE(form.MapBox(facet, scale)->isChecked());
    }
  }
  EXPECT_FALSE(form.MakeAct->isEnabled());
  EXPECT_FALSE(form.MakeBtn->isEnabled());
  EXPECT_FALSE(form.CancelBtn->isEnabled());
  EXPECT_TRUE(form.FolderBtn->isEnabled());
  EXPECT_TRUE(form.OptBtn->isEnabled());
  EXPECT_TRUE(form.AboutBtn->isEnabled());
  EXPECT_TRUE(form.QuitBtn->isEnabled());
  EXPECT_EQ(Panel(0), QString());
  EXPECT_EQ(Panel(1), QString());
  EXPECT_EQ(form.StsBar->PanelWidth(0), 0);
  EXPECT_GE(form.StsBar->PanelWidth(1), 50);
  EXPECT_EQ(form.BaseCBox->currentIndex(), 0);
  EXPECT_EQ(form.TrgCBox->currentIndex(), 2);
  EXPECT_EQ(form.Tool().GetTrgMapType(), mtXRay);
}

TEST(MainFormMemory, WindowRunsOnThePooledManager) {
  TempFolder folder;
  const TPoolStatistics before = PoolStatistics();
  {
    TForm1 form(folder.File("tolvane"));
    form.show();
    QCoreApplication::processEvents();
    EXPECT_GT(PoolStatistics().BlocksServed, before.BlocksServed + 100);
  }
  EXPECT_EQ(PoolStatistics().State, TPoolState::Ready);
}

TEST_F(MainFormTest, ControlsActionsAndTabOrder) {
  const struct {
    QPushButton* button;
    QAction* action;
    const char* caption;
    const char* hint;
    QRect place;
  } buttons[] = {
      {form.FolderBtn, form.OpenFolderAct, "&Folder", "マップの存在するフォルダを選択", QRect(4, 4, 45, 21)},
      {form.MakeBtn, form.MakeAct, "&Make", "グリッドマップ作成", QRect(52, 4, 45, 21)},
      {form.CancelBtn, form.CancelAct, "&Cancel", "作成中止", QRect(100, 4, 45, 21)},
      {form.OptBtn, form.OptAct, "&Option", "", QRect(148, 4, 45, 21)},
      {form.AboutBtn, form.AboutAct, "&About", "About Varkel Maker", QRect(196, 4, 45, 21)},
      {form.QuitBtn, form.QuitAct, "Quit", "終了", QRect(266, 4, 47, 21)},
  };
  for (const auto& b : buttons) {
    EXPECT_EQ(b.action->text(), QString::fromUtf8(b.caption));
    EXPECT_EQ(b.button->text(), QString::fromUtf8(b.caption));
    EXPECT_EQ(b.action->statusTip(), QString::fromUtf8(b.hint));
    EXPECT_EQ(b.button->geometry(), b.place) << b.caption;
    EXPECT_EQ(b.button->parentWidget(), form.Panel1);
  }
  EXPECT_EQ(form.Panel1->geometry(), QRect(0, 0, 318, 29));
  EXPECT_EQ(form.StsBar->geometry(), QRect(0, 167, 318, 19));

  const struct {
    QGroupBox* group;
    TFacet facet;
    const char* caption;
    QRect place;
  } groups[] = {
      {form.FTGBox, fcFeluccaTrammel, "フェルッカ＆トラメル", QRect(4, 80, 153, 41)},
      {form.MGBox, fcMalas, "マラス", QRect(160, 80, 153, 41)},
      {form.IGBox, fcIlshenar, "イルシェナー", QRect(4, 124, 153, 41)},
      {form.TkGBox, fcTokuno, "徳之島", QRect(160, 124, 153, 41)},
  };
  const QRect boxPlaces[] = {QRect(8, 16, 49, 17), QRect(60, 16, 41, 17), QRect(104, 16, 45, 17)};
  const char* scaleCaptions[] = {"等倍", "1/2", "1/4"};
  for (const auto& g : groups) {
    EXPECT_EQ(g.group->title(), QString::fromUtf8(g.caption));
    EXPECT_EQ(g.group->geometry(), g.place);
    for (TMapScale scale = 0; scale < kMapScaleCount; ++scale) {
      QCheckBox* box = form.MapBox(g.facet, scale);
      EXPECT_EQ(box->parentWidget(), g.group);
      EXPECT_EQ(box->geometry(), boxPlaces[scale]);
      EXPECT_EQ(box->text(), QString::fromUtf8(scaleCaptions[scale]));
    }
  }

  const QStringList items{QStringLiteral("通常モード"), QStringLiteral("固定物無しモード"),
                          QStringLiteral("Ｘ線モード")};
  for (QComboBox* list : {form.BaseCBox, form.TrgCBox}) {
    ASSERT_EQ(list->count(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(list->itemText(i), items[i]);
  }
  EXPECT_FALSE(form.BaseCBox->isEditable());
  EXPECT_TRUE(form.TrgCBox->isEditable());
  EXPECT_EQ(form.BaseCBox->geometry(), QRect(4, 32, 117, 20));
  EXPECT_EQ(form.TrgCBox->geometry(), QRect(4, 56, 117, 20));
  EXPECT_EQ(form.Label1->text(), QStringLiteral("をベースにグリッドマップを作成して"));
  EXPECT_EQ(form.Label1->pos(), QPoint(128, 36));
  EXPECT_EQ(form.Label2->text(), QStringLiteral("にグリッドマップを設定する"));
  EXPECT_EQ(form.Label2->pos(), QPoint(128, 60));
  // Every text shows whole in the fonts at hand.
  for (QLabel* label : {form.Label1, form.Label2}) {
    EXPECT_LE(label->x() + label->sizeHint().width(), form.width()) << label->text().toStdString();
  }
  for (const auto& g : groups) {
    for (TMapScale scale = 0; scale < kMapScaleCount; ++scale) {
      QCheckBox* box = form.MapBox(g.facet, scale);
      QStyleOptionButton option;
      option.initFrom(box);
      option.text = box->text();
      const QRect text = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
      EXPECT_LE(box->fontMetrics().horizontalAdvance(box->text()), text.width()) << box->text().toStdString();
    }
    EXPECT_LE(g.group->fontMetrics().horizontalAdvance(g.group->title()), g.group->width());
  }
  for (const auto& b : buttons) {
    const QString shown = b.button->text().remove(QLatin1Char('&'));
    EXPECT_LE(b.button->fontMetrics().horizontalAdvance(shown) + 4, b.button->width()) << b.caption;
  }

  // Tab order: the panel's buttons, the two lists, then Felucca & Trammel, Ilshenar, Malas, Tokuno.
  std::vector<QWidget*> order{form.FolderBtn, form.MakeBtn, form.CancelBtn, form.OptBtn,
                              form.AboutBtn,  form.QuitBtn, form.BaseCBox,  form.TrgCBox};
  for (TFacet facet : {fcFeluccaTrammel, fcIlshenar, fcMalas, fcTokuno}) {
    for (TMapScale scale = 0; scale < kMapScaleCount; ++scale) order.push_back(form.MapBox(facet, scale));
  }
  std::vector<QWidget*> chain;
  for (QWidget* w = form.FolderBtn; chain.size() <= order.size(); w = w->nextInFocusChain()) {
    if (w->focusPolicy() & Qt::TabFocus) chain.push_back(w->focusProxy() ? w->focusProxy() : w);
  }
  // The editable list's text field stands for the list in the chain.
  for (QWidget*& w : chain) {
    if (w == form.TrgCBox->lineEdit()) w = form.TrgCBox;
  }
  chain.erase(std::unique(chain.begin(), chain.end()), chain.end());
  chain.resize(std::min(chain.size(), order.size()));
  EXPECT_EQ(chain, order);
}

TEST_F(MainFormTest, FolderActionChecksTheChosenFolder) {
  WriteBaseMap(fcIlshenar, mtNormal, msHalf);
  chooser.answer.clear();
  QTest::mouseClick(form.FolderBtn, Qt::LeftButton);  // cancelled: nothing changes
  EXPECT_EQ(chooser.offered, programFolder.Path());
  EXPECT_EQ(form.Tool().MapFolder, programFolder.Path());
  EXPECT_FALSE(form.MapBox(fcIlshenar, msHalf)->isEnabled());

  ChooseFolder(maps.Path());
  EXPECT_EQ(form.Tool().MapFolder, maps.Path());
  for (TFacet facet = 0; facet < kFacetCount; ++facet) {
    for (TMapScale scale = 0; scale < kMapScaleCount; ++scale) {
      EXPECT_EQ(form.MapBox(facet, scale)->isEnabled(), facet == fcIlshenar && scale == msHalf);
    }
  }
  EXPECT_FALSE(form.MakeAct->isEnabled());
  Tick(fcIlshenar, msHalf);
  EXPECT_TRUE(form.MakeAct->isEnabled());
}

// A folder dragged onto the window from a file manager is taken as the map folder, as Folder
// would take it; a map file stands for its folder; other files and drops during a run are
// refused while they are dragged, so nothing changes.
// A map folder whose name is no UTF-8 (a Latin-1 "café") opens as the command lines open it:
// named on the command line, or dropped onto the window.
TEST(MainFormNames, AFolderNameThatIsNoUtf8OpensAsInTheCommandLines) {
  TempFolder parent;
  const std::string cafe = parent.File("caf\xE9");
  std::filesystem::create_directory(cafe);
  WriteBytes(GetBaseMapFileName(cafe, fcMalas, mtNormal, msFull), MakeMapFile(kMapWidth, kMapHeight, RowStyle::Padded));
  TForm1 named(parent.File("tolvane"), cafe);
  named.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(named.Tool().MapFolder, cafe);
  EXPECT_TRUE(named.MapBox(fcMalas, msFull)->isEnabled());

  TForm1 dropped(parent.File("tolvane"));
  dropped.show();
  QCoreApplication::processEvents();
  EXPECT_FALSE(dropped.MapBox(fcMalas, msFull)->isEnabled());
  EXPECT_TRUE(qt_testing::DragAndDrop(dropped, {cafe}));
  EXPECT_EQ(dropped.Tool().MapFolder, cafe);
  EXPECT_TRUE(dropped.MapBox(fcMalas, msFull)->isEnabled());
}

TEST_F(MainFormTest, DroppedFolderOrMapFileBecomesTheMapFolder) {
  WriteBaseMap(fcIlshenar, mtNormal, msHalf);
  WriteBytes(maps.File("notes.txt"), {0});
  EXPECT_FALSE(qt_testing::DragAndDrop(form, {maps.File("notes.txt")}));
  EXPECT_EQ(form.Tool().MapFolder, programFolder.Path());

  // The target list's text takes no drop of its own: over it a drop reaches the window.
  EXPECT_FALSE(form.TrgCBox->lineEdit()->acceptDrops());
  EXPECT_TRUE(qt_testing::DragAndDrop(form, {maps.Path()}));
  EXPECT_EQ(form.Tool().MapFolder, maps.Path());
  EXPECT_EQ(form.toolTip(), QString::fromStdString("マップのフォルダ: " + maps.Path()));
  EXPECT_TRUE(form.MapBox(fcIlshenar, msHalf)->isEnabled());

  WriteBytes(programFolder.File("MAP5243958-1.BMP"), MakeMapFile(kMapWidth, kMapHeight, RowStyle::Padded));
  EXPECT_TRUE(qt_testing::DragAndDrop(form, {programFolder.File("MAP5243958-1.BMP")}));
  EXPECT_EQ(form.Tool().MapFolder, programFolder.Path());
  EXPECT_TRUE(form.MapBox(fcMalas, msFull)->isEnabled());
  EXPECT_FALSE(form.MapBox(fcIlshenar, msHalf)->isEnabled());

  Tick(fcMalas, msFull);
  bool droppedDuringRun = true;
  form.onStatus = [&](const std::string& text) {
    if (text.find("drawing[") != std::string::npos) droppedDuringRun = qt_testing::DragAndDrop(form, {maps.Path()});
  };
  QTest::mouseClick(form.MakeBtn, Qt::LeftButton);
  EXPECT_FALSE(droppedDuringRun);
  EXPECT_EQ(form.Tool().MapFolder, programFolder.Path());
  EXPECT_TRUE(FileExists(programFolder.File("MAP3-X1.BMP")));
}

TEST_F(MainFormTest, BaseTypeChangesEnableAndDisableBoxesKeepingTicks) {
  WriteBaseMap(fcFeluccaTrammel, mtNormal, msFull);
  WriteBaseMap(fcTokuno, mtNormal, msQuarter);
  ChooseFolder(maps.Path());
  Tick(fcFeluccaTrammel, msFull);
  ASSERT_TRUE(form.MakeAct->isEnabled());

  form.BaseCBox->setFocus();
  QTest::keyClick(form.BaseCBox, Qt::Key_End);  // X-ray: no such base maps
  EXPECT_EQ(form.Tool().GetBaseMapType(), mtXRay);
  EXPECT_FALSE(form.MapBox(fcFeluccaTrammel, msFull)->isEnabled());
  EXPECT_FALSE(form.MapBox(fcTokuno, msQuarter)->isEnabled());
  EXPECT_TRUE(form.MapBox(fcFeluccaTrammel, msFull)->isChecked());
  EXPECT_FALSE(form.MakeAct->isEnabled());

  QTest::keyClick(form.BaseCBox, Qt::Key_Home);  // normal again
  EXPECT_EQ(form.Tool().GetBaseMapType(), mtNormal);
  EXPECT_TRUE(form.MapBox(fcFeluccaTrammel, msFull)->isEnabled());
  EXPECT_TRUE(form.MapBox(fcTokuno, msQuarter)->isEnabled());
  EXPECT_TRUE(form.MapBox(fcFeluccaTrammel, msFull)->isChecked());
  EXPECT_FALSE(form.MapBox(fcTokuno, msQuarter)->isChecked());
  EXPECT_TRUE(form.MakeAct->isEnabled());

  Tick(fcFeluccaTrammel, msFull);  // cleared: nothing makable
  EXPECT_FALSE(form.MakeAct->isEnabled());
}

TEST_F(MainFormTest, TypingIntoTheTargetListMeansXRayAndCallsNothing) {
  QTest::keyClick(form.TrgCBox, Qt::Key_Up);
  QTest::keyClick(form.TrgCBox, Qt::Key_Up);  // chosen: normal
  EXPECT_EQ(form.Tool().GetTrgMapType(), mtNormal);

  form.StsBar->SetPanelText(1, QStringLiteral("kept"));
  form.TrgCBox->lineEdit()->selectAll();
  QTest::keyClicks(form.TrgCBox->lineEdit(), QStringLiteral("something"));
  EXPECT_EQ(form.TargetTypeIndex(), -1);
  EXPECT_EQ(form.Tool().GetTrgMapType(), mtXRay);
  EXPECT_EQ(Panel(1), QStringLiteral("kept"));  // no handler ran

  QTest::keyClick(form.TrgCBox, Qt::Key_Down);  // an item chosen again: the handler empties panel 1
  EXPECT_NE(form.TargetTypeIndex(), -1);
  EXPECT_EQ(Panel(1), QString());
}

TEST_F(MainFormTest, OffsetTextsInBothPanels) {
  const struct {
    const char* name;
    std::function<void(TOptForm*)> answer;
    const char* panel0;
    int panel0Width;  // -1: the width that shows panel0's text
    const char* panel1;
  } steps[] = {
      {"south 2, east 1",
       [](TOptForm* f) {
         f->SBtn->click();
         f->SBtn->click();
         f->EBtn->click();
         f->Button1->click();
       },
       "S2:E1", -1, "南に2dot,東に1dotずらしてGridを描画します"},
      {"changes cancelled show the same texts",
       [](TOptForm* f) {
         f->NBtn->click();
         f->Button2->click();
       },
       "S2:E1", -1, "南に2dot,東に1dotずらしてGridを描画します"},
      {"north only",
       [](TOptForm* f) {
         f->ClearClick();
         f->NBtn->click();
         f->Button1->click();
       },
       "N1:W0", -1, "北に1dot,西に0dotずらしてGridを描画します"},
      {"back to 0, 0 hides panel 0 and keeps its text",
       [](TOptForm* f) {
         f->ClearClick();
         f->Button1->click();
       },
       "N1:W0", 0, "通常通りにGridを描画します"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    AnswerNextModal<TOptForm>(step.answer);
    QTest::mouseClick(form.OptBtn, Qt::LeftButton);
    EXPECT_EQ(Panel(0), QString::fromUtf8(step.panel0));
    EXPECT_EQ(Panel(1), QString::fromUtf8(step.panel1));
    const int width = step.panel0Width >= 0 ? step.panel0Width : form.StsBar->PanelWidthFor(Panel(0));
    EXPECT_EQ(form.StsBar->PanelWidth(0), width);
    if (width > 0) {
      EXPECT_EQ(width, form.StsBar->fontMetrics().horizontalAdvance(Panel(0)) + 4 * 1);
      EXPECT_EQ(form.StsBar->Panel(0)->geometry().width(), width);
    }
  }

  AnswerNextModal<TOptForm>([](TOptForm* f) {
    f->WBtn->click();
    f->Button1->click();
  });
  QTest::mouseClick(form.OptBtn, Qt::LeftButton);
  EXPECT_EQ(form.Tool().DeltaX, -1);
  // A tick box click empties panel 1; panel 0 keeps the summary.
  WriteBaseMap(fcMalas, mtNormal, msFull);
  ChooseFolder(maps.Path());
  form.StsBar->SetPanelText(1, QStringLiteral("x"));
  Tick(fcMalas, msFull);
  EXPECT_EQ(Panel(1), QString());
  EXPECT_EQ(Panel(0), QStringLiteral("N0:W1"));
  EXPECT_GT(form.StsBar->PanelWidth(0), 0);
}

TEST_F(MainFormTest, AboutBoxOpensModallyAndCloses) {
  bool seen = false;
  AnswerNextModal<QDialog>([&](QDialog* box) {
    seen = true;
    EXPECT_EQ(box->windowTitle(), QStringLiteral("About Varkel Maker"));
    EXPECT_EQ(box->parentWidget(), &form);
    box->accept();
  });
  QTest::mouseClick(form.AboutBtn, Qt::LeftButton);
  EXPECT_TRUE(seen);
  EXPECT_TRUE(form.isVisible());
}

// Twice the centre of a rectangle, so that odd sizes compare exactly.
QPoint DoubleCentre(const QRect& r) { return QPoint(r.left() + r.right(), r.top() + r.bottom()); }

TEST_F(MainFormTest, WindowAndDialogsAreCentredByTheirFrames) {
  const QPoint offScreenCentre = DoubleCentre(form.frameGeometry()) - DoubleCentre(form.screen()->availableGeometry());
  EXPECT_LE(offScreenCentre.manhattanLength(), 2);
  form.move(200, 150);  // moved by the user, with room for the taller offset dialog around it
  QCoreApplication::processEvents();
  std::vector<QPoint> offOwnerCentre;
  const auto keep = [&](QDialog* dialog) {
    offOwnerCentre.push_back(DoubleCentre(dialog->frameGeometry()) - DoubleCentre(form.frameGeometry()));
    dialog->reject();
  };
  AnswerNextModal<TOptForm>(keep);
  QTest::mouseClick(form.OptBtn, Qt::LeftButton);
  AnswerNextModal<QDialog>(keep);
  QTest::mouseClick(form.AboutBtn, Qt::LeftButton);
  ASSERT_EQ(offOwnerCentre.size(), 2u);
  for (const QPoint& off : offOwnerCentre) EXPECT_LE(off.manhattanLength(), 2) << off.x() << "," << off.y();
}

TEST_F(MainFormTest, EnterPressesTheFocusedButton) {
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
    SCOPED_TRACE(key);
    bool opened = false;
    AnswerNextModal<QDialog>([&](QDialog* box) {
      opened = box->windowTitle() == QStringLiteral("About Varkel Maker");
      box->accept();
    });
    form.AboutBtn->setFocus();
    QTest::keyClick(form.AboutBtn, key);
    EXPECT_TRUE(opened);
  }
  form.QuitBtn->setFocus();
  QTest::keyClick(form.QuitBtn, Qt::Key_Return);
  EXPECT_FALSE(form.isVisible());
}

TEST_F(MainFormTest, AfterARunTheFocusIsWhereItWasOrOnMake) {
  WriteBaseMap(fcMalas, mtNormal, msFull);
  ChooseFolder(maps.Path());
  Tick(fcMalas, msFull);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

  // During the run Make is disabled: its focus has gone on to Cancel, where the keys cancel.
  QWidget* focusDuringRun = nullptr;
  form.onStatus = [&](const std::string& text) {
    if (text.find(" : drawing[") != std::string::npos) focusDuringRun = form.focusWidget();
  };
  QTest::mouseClick(form.MakeBtn, Qt::LeftButton);  // a click gives the button the focus
  form.onStatus = nullptr;
  EXPECT_EQ(focusDuringRun, form.CancelBtn);
  EXPECT_EQ(Panel(1), QStringLiteral(" 完了しました"));
  EXPECT_EQ(form.focusWidget(), form.MakeBtn);  // not Quit: a following Space does not close the window

  QWidget* box = form.MapBox(fcMalas, msFull);
  box->setFocus();
  form.MakeAct->trigger();  // as the action's shortcut would
  EXPECT_EQ(form.focusWidget(), box);

  // With the focus on no control the run leaves it on Make.
  form.focusWidget()->clearFocus();
  form.MakeAct->trigger();
  EXPECT_EQ(form.focusWidget(), form.MakeBtn);
  QTest::keyClick(form.MakeBtn, Qt::Key_Space);  // another run, the window stays
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.focusWidget(), form.MakeBtn);
}

// However a run is started, Cancel has the focus while it goes on: the key pressed next on the
// focused control cancels it (on a tick box Space would tick and the run would go on). After the
// run the focus is back where it was.
TEST_F(MainFormTest, HoweverARunIsStartedCancelHasTheFocusAndTheNextKeyCancelsIt) {
  WriteBaseMap(fcMalas, mtNormal, msFull);
  ChooseFolder(maps.Path());
  Tick(fcMalas, msFull);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  QWidget* box = form.MapBox(fcMalas, msFull);
  const struct {
    const char* name;
    QWidget* focusBefore;
    std::function<void()> start;
    Qt::Key cancelKey;
  } cases[] = {
      {"Alt+M from the tick box", box, [&] { QTest::keyClick(box, Qt::Key_M, Qt::AltModifier); }, Qt::Key_Space},
      {"Enter on Make", form.MakeBtn, [&] { QTest::keyClick(form.MakeBtn, Qt::Key_Return); }, Qt::Key_Return},
      {"Space on Make", form.MakeBtn, [&] { QTest::keyClick(form.MakeBtn, Qt::Key_Space); }, Qt::Key_Space},
      {"a click on Make", form.MakeBtn, [&] { QTest::mouseClick(form.MakeBtn, Qt::LeftButton); }, Qt::Key_Space},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.focusBefore->setFocus();
    QWidget* focusDuringRun = nullptr;
    form.onStatus = [&](const std::string& text) {
      if (focusDuringRun != nullptr || text.find(" : drawing[") == std::string::npos) return;
      focusDuringRun = form.focusWidget();
      QTest::keyClick(focusDuringRun, c.cancelKey);
    };
    c.start();
    // Alt+M presses Make a moment later, as a click would look.
    ASSERT_TRUE(QTest::qWaitFor([&] { return focusDuringRun != nullptr && !form.Tool().Running(); }));
    form.onStatus = nullptr;
    EXPECT_EQ(focusDuringRun, form.CancelBtn);
    EXPECT_EQ(Panel(1), QStringLiteral(" 中止しました"));
    EXPECT_TRUE(qobject_cast<QCheckBox*>(box)->isChecked());
    EXPECT_EQ(form.focusWidget(), c.focusBefore);
  }
}

TEST_F(MainFormTest, RunMakesTheTickedMapsInOrder) {
  WriteBaseMap(fcMalas, mtNormal, msFull);
  WriteBaseMap(fcFeluccaTrammel, mtNormal, msQuarter);
  WriteBaseMap(fcTokuno, mtNormal, msQuarter, RowStyle::Unpadded);  // available, not ticked
  ChooseFolder(maps.Path());
  Tick(fcMalas, msFull);
  Tick(fcFeluccaTrammel, msQuarter);

  bool checkedWhileRunning = false;
  form.onStatus = [&](const std::string& text) {
    if (checkedWhileRunning || text.find("drawing[") == std::string::npos) return;
    checkedWhileRunning = true;
    EXPECT_FALSE(form.FolderBtn->isEnabled());
    EXPECT_FALSE(form.MakeBtn->isEnabled());
    EXPECT_FALSE(form.OptBtn->isEnabled());
    EXPECT_FALSE(form.AboutBtn->isEnabled());
    EXPECT_TRUE(form.CancelBtn->isEnabled());
    EXPECT_TRUE(form.QuitBtn->isEnabled());
  };
  QTest::mouseClick(form.MakeBtn, Qt::LeftButton);

  EXPECT_TRUE(checkedWhileRunning);
  EXPECT_EQ(Panel(1), QStringLiteral(" 完了しました"));
  ExpectIdleActions();
  for (const char* name : {"MAP0-X4.BMP", "MAP1-X4.BMP", "MAP3-X1.BMP"}) EXPECT_TRUE(FileExists(Target(name))) << name;
  EXPECT_FALSE(FileExists(Target("MAP4-X4.BMP")));
  // Felucca & Trammel 1/4 is made before Malas at full scale.
  const auto first = std::find(form.statusLog.begin(), form.statusLog.end(), GetMapLabel(fcFeluccaTrammel, msQuarter));
  const auto second = std::find(form.statusLog.begin(), form.statusLog.end(), GetMapLabel(fcMalas, msFull));
  EXPECT_LT(first, second);
  EXPECT_NE(second, form.statusLog.end());
}

// Counts the paint events of a widget.
class TPaintCounter : public QObject {
 public:
  explicit TPaintCounter(QWidget* widget) { widget->installEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return QObject::eventFilter(watched, event);
  }
  int paints = 0;
};

// The status bar is painted at the pace of the clock, not once for every row of a map.
TEST_F(MainFormTest, TheDrawingStageIsPaintedAtThePaceOfItsClock) {
  constexpr int kRows = 200;
  WriteBytes(GetBaseMapFileName(maps.Path(), fcMalas, mtNormal, msFull),
             MakeMapFile(kMapWidth, kRows, RowStyle::Padded));
  ChooseFolder(maps.Path());
  Tick(fcMalas, msFull);
  const std::string ma = GetMapLabel(fcMalas, msFull);
  std::chrono::steady_clock::time_point now;
  const struct {
    const char* what;
    std::chrono::milliseconds step;  // how far the clock moves at each look
    int drawingTexts;
  } cases[] = {
      {"a clock that stands still: the first row and the last", std::chrono::milliseconds(0), 2},
      {"a second a row: every row", std::chrono::milliseconds(1000), kRows},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    form.Tool().ProgressClock = [&] { return now += c.step; };
    form.statusLog.clear();
    TPaintCounter counter(form.StsBar->Panel(1));
    QTest::mouseClick(form.MakeBtn, Qt::LeftButton);
    EXPECT_EQ(Panel(1), QStringLiteral(" 完了しました"));
    std::vector<std::string> drawing;
    for (const std::string& text : form.statusLog)
      if (text.find(" : drawing[") != std::string::npos) drawing.push_back(text);
    ASSERT_EQ(static_cast<int>(drawing.size()), c.drawingTexts);
    EXPECT_EQ(drawing.back(), ma + " : drawing[100%]");
    // Each new text is painted (a row of the same percentage as the one before changes nothing);
    // the stages and the end add a few paints of their own.
    const auto changes = static_cast<int>(std::unique(drawing.begin(), drawing.end()) - drawing.begin());
    EXPECT_GE(counter.paints, changes);
    EXPECT_LE(counter.paints, changes + 12);
    form.StsBar->Panel(1)->removeEventFilter(&counter);
  }
}

TEST_F(MainFormTest, CancelStopsTheRunAfterTheCurrentRow) {
  WriteBaseMap(fcFeluccaTrammel, mtNormal, msFull);
  WriteBaseMap(fcIlshenar, mtNormal, msFull);
  WriteBaseMap(fcMalas, mtNormal, msFull);
  ChooseFolder(maps.Path());
  Tick(fcFeluccaTrammel, msFull);
  Tick(fcIlshenar, msFull);
  Tick(fcMalas, msFull);
  const std::string ilshenar = GetMapLabel(fcIlshenar, msFull);
  bool clicked = false;
  form.onStatus = [&](const std::string& text) {
    // The click arrives as the user's would: among the messages handled after a row of the second map.
    if (clicked || text.rfind(ilshenar + " : drawing[", 0) != 0) return;
    clicked = true;
    QTimer::singleShot(0, &form, [this] { QTest::mouseClick(form.CancelBtn, Qt::LeftButton); });
  };
  QTest::mouseClick(form.MakeBtn, Qt::LeftButton);

  ASSERT_TRUE(clicked);
  EXPECT_EQ(Panel(1), QStringLiteral(" 中止しました"));
  ExpectIdleActions();
  EXPECT_TRUE(FileExists(Target("MAP0-X1.BMP")));
  EXPECT_TRUE(FileExists(Target("MAP1-X1.BMP")));
  EXPECT_FALSE(FileExists(Target("MAP2-X1.BMP")));
  EXPECT_FALSE(Contains(form.statusLog, ilshenar + " : saving"));
  EXPECT_FALSE(Contains(form.statusLog, GetMapLabel(fcMalas, msFull)));
  EXPECT_FALSE(form.Tool().CloseRequested);
}

// A click on Cancel, or Space meant for it, queued while a map is saved is handled after that
// map, while Cancel still has the focus: the run stops there with " 中止しました", and no key
// reaches Make once the run has given the focus back.
TEST_F(MainFormTest, CancelQueuedWhileSavingStopsTheRunAfterThatMap) {
  WriteBaseMap(fcFeluccaTrammel, mtNormal, msFull);
  WriteBaseMap(fcMalas, mtNormal, msFull);
  ChooseFolder(maps.Path());
  Tick(fcFeluccaTrammel, msFull);
  Tick(fcMalas, msFull);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  const std::string ft = GetMapLabel(fcFeluccaTrammel, msFull), ma = GetMapLabel(fcMalas, msFull);
  const struct {
    const char* what;
    std::string saving;  // the stage during which the press is queued
    bool key;            // Space on the focused button instead of a click on Cancel
    bool malasWritten;
  } cases[] = {
      {"a click while the first map is saved", ft + " : saving", false, false},
      {"Space while the last map is saved", ma + " : saving", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* name : {"MAP0-X1.BMP", "MAP1-X1.BMP", "MAP3-X1.BMP"}) DeleteFile(Target(name));
    form.statusLog.clear();
    bool queued = false;
    form.onStatus = [&](const std::string& text) {
      if (queued || text != c.saving) return;
      queued = true;
      QTimer::singleShot(0, &form, [&] {
        if (c.key) {
          QTest::keyClick(form.focusWidget(), Qt::Key_Space);
        } else {
          QTest::mouseClick(form.CancelBtn, Qt::LeftButton);
        }
      });
    };
    QTest::mouseClick(form.MakeBtn, Qt::LeftButton);
    QCoreApplication::processEvents();  // anything the run left queued
    form.onStatus = nullptr;

    ASSERT_TRUE(queued);
    EXPECT_EQ(Panel(1), QStringLiteral(" 中止しました"));
    ExpectIdleActions();
    EXPECT_EQ(form.focusWidget(), form.MakeBtn);
    EXPECT_TRUE(FileExists(Target("MAP0-X1.BMP")));
    EXPECT_TRUE(FileExists(Target("MAP1-X1.BMP")));
    EXPECT_EQ(FileExists(Target("MAP3-X1.BMP")), c.malasWritten);
    EXPECT_EQ(Contains(form.statusLog, ma), c.malasWritten);
    EXPECT_EQ(std::count(form.statusLog.begin(), form.statusLog.end(), ft), 1);  // one run, not two
  }
}

TEST_F(MainFormTest, ErrorOfARunIsReportedAndTheWindowStaysUsable) {
  WriteBaseMap(fcFeluccaTrammel, mtNormal, msHalf);
  WriteBaseMap(fcIlshenar, mtNormal, msHalf);
  WriteBaseMap(fcMalas, mtNormal, msHalf);
  ChooseFolder(maps.Path());
  Tick(fcFeluccaTrammel, msHalf);
  Tick(fcIlshenar, msHalf);
  Tick(fcMalas, msHalf);
  // The second map vanishes after availability was worked out.
  const std::string missing = GetBaseMapFileName(maps.Path(), fcIlshenar, mtNormal, msHalf);
  ASSERT_TRUE(DeleteFile(missing));

  expectBoxes = true;
  QTest::mouseClick(form.MakeBtn, Qt::LeftButton);

  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
  EXPECT_EQ(boxes[0].title, QCoreApplication::applicationName());
  EXPECT_TRUE(boxes[0].text.contains(QString::fromStdString(missing))) << boxes[0].text.toStdString();
  EXPECT_TRUE(boxes[0].actionsRestored);
  ExpectIdleActions();
  // The panel keeps the text of the stage that failed.
  EXPECT_EQ(Panel(1), QString::fromStdString(GetMapLabel(fcIlshenar, msHalf) + " : check bitmap"));
  EXPECT_TRUE(FileExists(Target("MAP0-X2.BMP")));
  EXPECT_FALSE(FileExists(Target("MAP3-X2.BMP")));  // the third map is not made

  // A new run works once the map is back.
  WriteBaseMap(fcIlshenar, mtNormal, msHalf);
  QTest::mouseClick(form.MakeBtn, Qt::LeftButton);
  EXPECT_EQ(Panel(1), QStringLiteral(" 完了しました"));
  EXPECT_TRUE(FileExists(Target("MAP2-X2.BMP")));
  EXPECT_TRUE(FileExists(Target("MAP3-X2.BMP")));
}

// The error box of a run: the failure's own text first, then the file and the reason, and the
// status bar at the stage that was under way.
TEST_F(MainFormTest, ErrorBoxOfARunNamesTheFileAndTheReasonBelowItsText) {
  WriteBaseMap(fcMalas, mtNormal, msHalf);
  ChooseFolder(maps.Path());
  Tick(fcMalas, msHalf);
  const std::string map = GetBaseMapFileName(maps.Path(), fcMalas, mtNormal, msHalf);
  Bytes cut = MakeMapFile(kMapWidth, kMapHeight, RowStyle::Padded);
  cut.resize(2000);
  WriteBytes(map, cut);

  expectBoxes = true;
  QTest::mouseClick(form.MakeBtn, Qt::LeftButton);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text.toStdString(), "Stream read error\n\"" + map + "\": the file ends after 2000 bytes");
  EXPECT_EQ(Panel(1), QString::fromStdString(GetMapLabel(fcMalas, msHalf) + " : check bitmap"));
  EXPECT_EQ(ReadBytes(map), cut);
  ExpectIdleActions();
}

TEST_F(MainFormTest, ClosingDuringARunEndsTheProgramWithNothingWritten) {
  WriteBaseMap(fcFeluccaTrammel, mtNormal, msFull);
  WriteBaseMap(fcIlshenar, mtNormal, msFull);
  WriteBaseMap(fcMalas, mtNormal, msFull);
  ChooseFolder(maps.Path());
  Tick(fcFeluccaTrammel, msFull);
  Tick(fcIlshenar, msFull);
  Tick(fcMalas, msFull);
  bool quitClicked = false;
  form.onStatus = [&](const std::string& text) {
    if (quitClicked || text.find(" : drawing[") == std::string::npos) return;
    quitClicked = true;
    QTimer::singleShot(0, &form, [this] { QTest::mouseClick(form.QuitBtn, Qt::LeftButton); });
  };
  // As in the program: the run starts from the event loop, which ends when the window has closed.
  QGuiApplication::setQuitOnLastWindowClosed(true);
  QTimer::singleShot(0, &form, [this] { QTest::mouseClick(form.MakeBtn, Qt::LeftButton); });
  QTimer hang;  // a hang fails instead of blocking
  hang.setSingleShot(true);
  QObject::connect(&hang, &QTimer::timeout, [] { QCoreApplication::exit(1); });
  hang.start(20000);
  const int exitCode = QApplication::exec();
  QGuiApplication::setQuitOnLastWindowClosed(false);

  EXPECT_EQ(exitCode, 0);
  EXPECT_TRUE(quitClicked);
  EXPECT_FALSE(form.isVisible());
  EXPECT_FALSE(form.Tool().Running());
  EXPECT_TRUE(form.Tool().CloseRequested);
  EXPECT_EQ(ListFolder(maps.Path()).size(), 3u);  // the three base maps, nothing else
  EXPECT_FALSE(Contains(form.statusLog, " : saving"));
  EXPECT_FALSE(Contains(form.statusLog, GetMapLabel(fcIlshenar, msFull)));
  EXPECT_NE(Panel(1), QStringLiteral(" 完了しました"));
}

TEST_F(MainFormTest, RunOnAFolderThatAnotherRunHoldsIsReportedAndTheWindowStaysUsable) {
  WriteBaseMap(fcMalas, mtNormal, msHalf);
  ChooseFolder(maps.Path());
  Tick(fcMalas, msHalf);
  {
    const TFolderLock otherRun(maps.Path());
    expectBoxes = true;
    QTest::mouseClick(form.MakeBtn, Qt::LeftButton);
  }
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
  EXPECT_EQ(boxes[0].text.toStdString(),
            "Another run is working in the folder \"" + maps.Path() + "\"; try again when it has finished.");
  EXPECT_TRUE(boxes[0].actionsRestored);
  ExpectIdleActions();
  EXPECT_EQ(Panel(1), QString());
  EXPECT_EQ(ListFolder(maps.Path()).size(), 1u);  // the base map alone

  QTest::mouseClick(form.MakeBtn, Qt::LeftButton);  // once the other run has ended
  EXPECT_EQ(Panel(1), QStringLiteral(" 完了しました"));
  EXPECT_TRUE(FileExists(Target("MAP3-X2.BMP")));
}

// SIGTERM (as from kill, timeout or a logout) is a close request: as in the program, the stop
// notifier closes the windows, the run stops after its row and nothing is written.
TEST_F(MainFormTest, SigtermDuringARunClosesTheWindowWithNothingWritten) {
  WriteBaseMap(fcFeluccaTrammel, mtNormal, msFull);
  WriteBaseMap(fcMalas, mtNormal, msFull);
  ChooseFolder(maps.Path());
  Tick(fcFeluccaTrammel, msFull);
  Tick(fcMalas, msFull);
  TStopRequestNotifier stopRequests;
  QObject::connect(&stopRequests, &TStopRequestNotifier::StopRequested, [] { QApplication::closeAllWindows(); });
  bool signalled = false;
  form.onStatus = [&](const std::string& text) {
    if (signalled || text.find(" : drawing[") == std::string::npos) return;
    signalled = true;
    std::raise(SIGTERM);
  };
  QGuiApplication::setQuitOnLastWindowClosed(true);
  QTimer::singleShot(0, &form, [this] { QTest::mouseClick(form.MakeBtn, Qt::LeftButton); });
  QTimer hang;  // a hang fails instead of blocking
  hang.setSingleShot(true);
  QObject::connect(&hang, &QTimer::timeout, [] { QCoreApplication::exit(1); });
  hang.start(20000);
  const int exitCode = QApplication::exec();
  QGuiApplication::setQuitOnLastWindowClosed(false);

  EXPECT_EQ(exitCode, 0);
  EXPECT_TRUE(signalled);
  EXPECT_FALSE(form.isVisible());
  EXPECT_TRUE(form.Tool().CloseRequested);
  EXPECT_EQ(ListFolder(maps.Path()).size(), 2u);  // the two base maps, nothing else
  EXPECT_FALSE(Contains(form.statusLog, " : saving"));
}

TEST_F(MainFormTest, TickBoxMenuOpensTheMapViewOnItsMap) {
  WriteBaseMap(fcIlshenar, mtNormal, msFull);
  WriteBaseMap(fcMalas, mtNormal, msHalf);
  ChooseFolder(maps.Path());
  Tick(fcMalas, msHalf);
  form.StsBar->SetPanelText(1, QStringLiteral("kept"));
  EXPECT_EQ(form.MapView(), nullptr);
  EXPECT_EQ(form.MapBox(fcIlshenar, msFull)->contextMenuPolicy(), Qt::ActionsContextMenu);
  EXPECT_EQ(form.MapBoxViewAction(fcIlshenar, msFull)->text(), QStringLiteral("マップで確認"));

  form.MapBoxViewAction(fcIlshenar, msFull)->trigger();
  TMapViewForm* view = form.MapView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->parentWidget(), nullptr);
  EXPECT_TRUE(view->isVisible());
  ASSERT_EQ(view->MapCBox->count(), 2);
  EXPECT_EQ(view->MapCBox->currentText(), QStringLiteral("イルシェナー 等倍"));  // the box's own, not the ticked one
  EXPECT_EQ(view->View().Preview().MapWidth(), kMapWidth);
  // Nothing of the main window changed.
  EXPECT_TRUE(form.MapBox(fcMalas, msHalf)->isChecked());
  EXPECT_FALSE(form.MapBox(fcIlshenar, msFull)->isChecked());
  EXPECT_EQ(Panel(1), QStringLiteral("kept"));

  // Another box's menu shows its map in the same window.
  form.MapBoxViewAction(fcMalas, msHalf)->trigger();
  EXPECT_EQ(form.MapView(), view);
  EXPECT_EQ(view->MapCBox->currentText(), QStringLiteral("マラス 1/2"));

  // The view offers what the main window finds: none with the X-ray base type.
  form.BaseCBox->setFocus();
  QTest::keyClick(form.BaseCBox, Qt::Key_End);
  EXPECT_EQ(view->MapCBox->count(), 0);
  EXPECT_FALSE(view->View().Preview().HasMap());
  QTest::keyClick(form.BaseCBox, Qt::Key_Home);
  EXPECT_EQ(view->MapCBox->count(), 2);

  // Closing the main window closes the view.
  form.close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(form.MapView(), nullptr);
}

// Opened from the offset dialog, the view goes beside the dialog and the main window, where the
// screen has room, so that neither is hidden.
TEST_F(MainFormTest, TheMapViewOpensBesideTheOffsetDialogAndTheMainWindow) {
  WriteBaseMap(fcTokuno, mtNormal, msFull);
  ChooseFolder(maps.Path());
  Tick(fcTokuno, msFull);
  form.move(10, 10);
  QCoreApplication::processEvents();
  QRect dialogFrame;
  AnswerNextModal<TOptForm>([&](TOptForm* dialog) {
    dialogFrame = dialog->frameGeometry();
    dialog->MapBtn->click();
    QCoreApplication::processEvents();
    dialog->Button2->click();
  });
  form.OptAct->trigger();
  TMapViewForm* view = form.MapView();
  ASSERT_NE(view, nullptr);
  const QRect frame = view->frameGeometry();
  const QRect screen = form.screen()->availableGeometry();
  EXPECT_FALSE(frame.intersects(form.frameGeometry()));
  EXPECT_FALSE(frame.intersects(dialogFrame));
  EXPECT_TRUE(screen.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
  // Where the rule puts the frame of a view of the size it asks for.
  const auto rect = [](const QRect& r) { return TRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; };
  const QMargins margins = FrameMarginsOf(*view);
  const QSize least = view->minimumSizeHint().grownBy(margins);
  const QSize wanted = QSize(1024, 720).boundedTo(screen.size() * 9 / 10).grownBy(margins).expandedTo(least);
  const TRect placed = PlaceMapView(rect(screen), {rect(form.frameGeometry()), rect(dialogFrame)}, wanted.width(),
                                    wanted.height(), least.width(), least.height());
  EXPECT_EQ(frame, QRect(placed.Left, placed.Top, placed.Width(), placed.Height()));
}

TEST_F(MainFormTest, DoubleClickOnATickBoxOpensTheMapViewOnItsMapAndLeavesItsTick) {
  WriteBaseMap(fcIlshenar, mtNormal, msFull);
  WriteBaseMap(fcMalas, mtNormal, msHalf);
  ChooseFolder(maps.Path());
  Tick(fcMalas, msHalf);
  QCheckBox* box = form.MapBox(fcIlshenar, msFull);

  // As the system delivers a double-click: press, release, double-click, release.
  QTest::mouseClick(box, Qt::LeftButton);
  QTest::mouseDClick(box, Qt::LeftButton);
  EXPECT_EQ(form.MapView(), nullptr);  // not before the last release
  QTest::mouseRelease(box, Qt::LeftButton);
  QCoreApplication::processEvents();

  TMapViewForm* view = form.MapView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->MapCBox->currentText(), QStringLiteral("イルシェナー 等倍"));
  EXPECT_FALSE(box->isChecked());  // ticked and cleared again, as two clicks do
  EXPECT_TRUE(form.MapBox(fcMalas, msHalf)->isChecked());

  // A single click only ticks.
  view->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  Tick(fcIlshenar, msFull);
  QCoreApplication::processEvents();
  EXPECT_EQ(form.MapView(), nullptr);
  EXPECT_TRUE(box->isChecked());
}

TEST_F(MainFormTest, OffsetDialogMovesTheViewsGridAtOnceAndCancelPutsItBack) {
  WriteBaseMap(fcIlshenar, mtNormal, msFull);
  WriteBaseMap(fcTokuno, mtNormal, msFull);
  ChooseFolder(maps.Path());
  Tick(fcTokuno, msFull);
  const auto lines = [this] { return form.MapView()->View().Preview().Lines(); };

  AnswerNextModal<TOptForm>([&](TOptForm* dialog) {
    dialog->MapBtn->click();
    ASSERT_NE(form.MapView(), nullptr);
    EXPECT_EQ(form.MapView()->MapCBox->currentText(), QStringLiteral("徳之島 等倍"));  // the first ticked
    EXPECT_EQ(lines(), (TGridLines{8, 0, 0}));
    dialog->SBtn->click();
    EXPECT_EQ(lines(), (TGridLines{8, 1, 0}));
    dialog->WBtn->click();
    EXPECT_EQ(lines(), (TGridLines{8, 1, 7}));
    // The dialog blocks the main window, not the view: a key reaches the picture (fitted at 16).
    QTest::keyClick(form.MapView()->windowHandle(), Qt::Key_Minus);
    EXPECT_EQ(form.MapView()->StsBar->PanelText(1), QStringLiteral("1200%"));
    chooser.offered = "none";
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, form.FolderBtn->mapTo(&form, QPoint(10, 10)));
    EXPECT_EQ(chooser.offered, "none");
    dialog->Button2->click();
  });
  form.OptAct->trigger();
  ASSERT_NE(form.MapView(), nullptr);
  EXPECT_EQ(lines(), (TGridLines{8, 0, 0}));
  EXPECT_TRUE(form.isVisible());

  AnswerNextModal<TOptForm>([&](TOptForm* dialog) {
    dialog->NBtn->click();
    EXPECT_EQ(lines(), (TGridLines{8, 7, 0}));
    dialog->Button1->click();
  });
  form.OptAct->trigger();
  EXPECT_EQ(lines(), (TGridLines{8, 7, 0}));
  EXPECT_EQ(form.Tool().DeltaY, -1);

  // The dialog's button on an open view leaves its map as it is.
  form.MapView()->MapCBox->setCurrentIndex(0);
  emit form.MapView()->MapCBox->activated(0);
  AnswerNextModal<TOptForm>([&](TOptForm* dialog) {
    dialog->MapBtn->click();
    dialog->Button2->click();
  });
  form.OptAct->trigger();
  EXPECT_EQ(form.MapView()->MapCBox->currentText(), QStringLiteral("イルシェナー 等倍"));
}

// tolvane [FOLDER]: the window starts on the named folder; the folder in use is the window's
// tooltip, so it is found by resting the pointer anywhere on the window, and follows the
// Folder action.
TEST(MainFormFolder, TheNamedFolderIsTheMapFolderAndItsTooltipFollowsTheFolderAction) {
  TempFolder programFolder, maps, other;
  WriteBytes(maps.File("MAP5243958-1.BMP"), MakeMapFile(8, 4, RowStyle::Padded));
  TForm1 form(programFolder.File("tolvane"), maps.Path() + "/");
  form.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(form.Tool().MapFolder, maps.Path());
  EXPECT_TRUE(form.MapBox(fcMalas, msFull)->isEnabled());
  EXPECT_EQ(form.toolTip(), QString::fromStdString("マップのフォルダ: " + maps.Path()));
  EXPECT_TRUE(form.StsBar->toolTip().isEmpty());  // the bar shows the window's tooltip
  EXPECT_EQ(form.StsBar->PanelText(1), "");

  TFixedChooser chooser;
  chooser.answer = other.Path();
  form.SetFolderChooser(&chooser);
  QTest::mouseClick(form.FolderBtn, Qt::LeftButton);
  EXPECT_EQ(form.toolTip(), QString::fromStdString("マップのフォルダ: " + other.Path()));
  EXPECT_FALSE(form.MapBox(fcMalas, msFull)->isEnabled());

  TForm1 own(programFolder.File("tolvane"));
  EXPECT_EQ(own.toolTip(), QString::fromStdString("マップのフォルダ: " + programFolder.Path()));
}
