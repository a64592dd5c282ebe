// tolvane's windows built in English: every text is the English table's, and each shows whole
// in its control, at the windows' fonts and in the described geometry.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>

#include "gridtool/maps/grid_texts.h"
#include "gridtool/maps/sample_maps.h"
#include "gridtool/ui/qt/about_form.h"
#include "gridtool/ui/qt/main_form.h"
#include "gridtool/ui/qt/map_view_form.h"
#include "gridtool/ui/qt/opt_form.h"
#include "gridtool/ui/qt/status_bar.h"
#include "gridtool/ui/qt/test_support/ui_test_support.h"
#include "gridtool/ui/window_texts.h"
#include "gridtool/window_logic/offset_texts.h"
#include "platform/test_support/temp_folder.h"
#include "platform/test_support/ui_language_scope.h"

using namespace testing_support;

namespace {

const TWindowTexts& en = kEnglishWindowTexts;
const TGridTexts& words = kEnglishGridTexts;

QString Q(const char* text) { return QString::fromUtf8(text); }
QString Q(const std::string& text) { return QString::fromStdString(text); }

// A caption as the control shows it: a single '&' marks the accelerator, "&&" stands for '&'.
QString Shown(const QString& caption) {
  QString shown;
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) ++i;
    shown += caption[i];
  }
  return shown;
}

int Advance(const QWidget& widget, const QString& text) { return widget.fontMetrics().horizontalAdvance(text); }

void ExpectButtonFits(const QPushButton& button) {
  QStyleOptionButton option;
  option.initFrom(&button);
  option.text = button.text();
  const QRect room = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
  EXPECT_LE(Advance(button, Shown(button.text())), room.width()) << button.text().toStdString();
}

void ExpectCheckBoxFits(const QCheckBox& box) {
  QStyleOptionButton option;
  option.initFrom(&box);
  option.text = box.text();
  const QRect room = box.style()->subElementRect(QStyle::SE_CheckBoxContents, &option, &box);
  EXPECT_LE(Advance(box, Shown(box.text())), room.width()) << box.text().toStdString();
}

void ExpectItemsFit(const QComboBox& list) {
  QStyleOptionComboBox option;
  option.initFrom(&list);
  option.editable = list.isEditable();
  const QRect room = list.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &list);
  for (int i = 0; i < list.count(); ++i)
    EXPECT_LE(Advance(list, list.itemText(i)), room.width()) << list.itemText(i).toStdString();
}

void ExpectTitleFits(const QGroupBox& group) {
  QStyleOptionGroupBox option;
  option.initFrom(&group);
  option.text = group.title();
  option.subControls = QStyle::SC_GroupBoxLabel;
  const QRect label = group.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &group);
  EXPECT_LE(label.left() + Advance(group, Shown(group.title())), group.width()) << group.title().toStdString();
}

// Each line of a text within room pixels of the widget's font.
void ExpectLinesFit(const QWidget& widget, const QString& text, int room) {
  for (const QString& line : text.split(QLatin1Char('\n')))
    EXPECT_LE(Advance(widget, line), room) << line.toStdString();
}

// Every offset the dialog allows.
template <typename Each>
void ForEveryOffset(Each each) {
  for (std::int32_t dy = MinDelta; dy <= MaxDelta; ++dy)
    for (std::int32_t dx = MinDelta; dx <= MaxDelta; ++dx) each(dy, dx);
}

class EnglishWindows : public ::testing::Test {
 protected:
  TUiLanguageScope english{TUiLanguage::English};
  TempFolder programFolder;
};

}  // namespace

TEST_F(EnglishWindows, MainWindowShowsTheEnglishTextsWholeInItsControls) {
  TForm1 form(programFolder.File("tolvane"));
  form.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(form.windowTitle(), Q(en.kMainFormCaption));
  EXPECT_EQ(form.size(), QSize(318, 186));
  EXPECT_EQ(form.BrowseFolder.Title, en.kBrowseFolderTitle);
  EXPECT_EQ(form.toolTip(), Q(en.kMapFolderTipPrefix) + Q(programFolder.Path()));

  const struct {
    QPushButton* button;
    QAction* action;
    const TActionText& text;
  } buttons[] = {{form.FolderBtn, form.OpenFolderAct, en.OpenFolderAct},
                 {form.MakeBtn, form.MakeAct, en.MakeAct},
                 {form.CancelBtn, form.CancelAct, en.CancelAct},
                 {form.OptBtn, form.OptAct, en.OptAct},
                 {form.AboutBtn, form.AboutAct, en.AboutAct},
                 {form.QuitBtn, form.QuitAct, en.QuitAct}};
  for (const auto& b : buttons) {
    EXPECT_EQ(b.button->text(), Q(b.text.caption));
    EXPECT_EQ(b.action->statusTip(), b.text.hint ? Q(b.text.hint) : QString());
    ExpectButtonFits(*b.button);
  }

  // The labels run from x 128 to the window's right edge, less the margin the lists keep at the left.
  EXPECT_EQ(form.Label1->text(), Q(en.BaseListLabel));
  EXPECT_EQ(form.Label2->text(), Q(en.TargetListLabel));
  for (QLabel* label : {form.Label1, form.Label2}) ExpectLinesFit(*label, label->text(), form.width() - 4 - label->x());
  for (QComboBox* list : {form.BaseCBox, form.TrgCBox}) {
    ASSERT_EQ(list->count(), kMapTypeCount);
    for (TMapType type = 0; type < kMapTypeCount; ++type) EXPECT_EQ(list->itemText(type), Q(words.MapTypeTexts[type]));
    ExpectItemsFit(*list);
  }

  const std::pair<QGroupBox*, TFacet> groups[] = {
      {form.FTGBox, fcFeluccaTrammel}, {form.IGBox, fcIlshenar}, {form.MGBox, fcMalas}, {form.TkGBox, fcTokuno}};
  for (const auto& [group, facet] : groups) {
    EXPECT_EQ(Shown(group->title()), Q(words.FacetCaptions[facet]));  // "Felucca & Trammel", its '&' shown
    ExpectTitleFits(*group);
    for (TMapScale scale = 0; scale < kMapScaleCount; ++scale) {
      EXPECT_EQ(form.MapBox(facet, scale)->text(), Q(words.MapScaleTexts[scale]));
      ExpectCheckBoxFits(*form.MapBox(facet, scale));
      EXPECT_EQ(form.MapBoxViewAction(facet, scale)->text(), Q(en.MapViewOpen));
    }
  }

  // Panel 1 shows every status text whole while panel 0 shows the widest offset summary.
  form.ShowOffsetPanel(OffsetSummaryText(MinDelta, MinDelta));
  QCoreApplication::processEvents();
  const QLabel& panel = *form.StsBar->Panel(1);
  const int room = panel.contentsRect().width() - panel.indent();
  std::vector<std::string> statuses{words.RunCompleted, words.RunCancelled};
  for (TFacet facet = 0; facet < kFacetCount; ++facet) {
    for (TMapScale scale = 0; scale < kMapScaleCount; ++scale) {
      const std::string label = GetMapLabel(facet, scale);
      for (const char* stage :
           {words.CheckStage, words.RepairedStage, words.LoadingStage, words.ReducingStage, words.SavingStage})
        statuses.push_back(label + stage);
      statuses.push_back(label + words.DrawingStage + "100" + words.DrawingStageEnd);
    }
  }
  ForEveryOffset([&](std::int32_t dy, std::int32_t dx) { statuses.push_back(OffsetStatusText(dy, dx)); });
  for (const std::string& status : statuses) EXPECT_LE(Advance(panel, Q(status)), room) << status;
}

TEST_F(EnglishWindows, OffsetDialogShowsTheEnglishTextsWholeInItsControls) {
  TOptForm form(nullptr);
  EXPECT_EQ(form.windowTitle(), Q(en.kOptFormCaption));
  EXPECT_EQ(form.size(), QSize(272, 264));
  EXPECT_EQ(form.Label1->text(), Q(en.OptFormLabel).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  // Both lines within the bevel's right edge in the dialog's own font: not set closer to fit.
  ExpectLinesFit(form, form.Label1->text(), form.Bevel1->geometry().right() + 1 - form.Label1->x());

  const std::pair<QPushButton*, const char*> buttons[] = {
      {form.NBtn, en.NBtnCaption},      {form.EBtn, en.EBtnCaption},   {form.SBtn, en.SBtnCaption},
      {form.WBtn, en.WBtnCaption},      {form.Clear, en.ClearCaption}, {form.Button1, en.OkCaption},
      {form.Button2, en.CancelCaption}, {form.MapBtn, en.MapViewOpen}};
  for (const auto& [button, caption] : buttons) {
    EXPECT_EQ(button->text(), Q(caption));
    ExpectButtonFits(*button);
  }

  // Every offset's words stay left of the south button, on whose row they stand.
  EXPECT_EQ(form.DeltaLB->text(), Q(OffsetDialogText(0, 0)));
  EXPECT_EQ(form.DeltaLB->text(), QStringLiteral("N0 / W0"));
  ForEveryOffset([&](std::int32_t dy, std::int32_t dx) {
    EXPECT_LE(Advance(*form.DeltaLB, Q(OffsetDialogText(dy, dx))), form.SBtn->x() - form.DeltaLB->x());
  });
}

TEST_F(EnglishWindows, AboutBoxShowsTheEnglishTextsWholeInItsControls) {
  TAboutForm about(nullptr);
  EXPECT_EQ(about.windowTitle(), Q(en.kAboutFormCaption));
  EXPECT_EQ(about.Label1->text(), Q(en.AboutRevision));
  EXPECT_EQ(about.Label2->text(), Q(en.kMakerNotice));
  EXPECT_EQ(about.Button1->text(), Q(en.AboutOkCaption));
  for (QLabel* label : {about.Label1, about.Label2}) ExpectLinesFit(*label, label->text(), label->width());
  ExpectButtonFits(*about.Button1);
}

TEST_F(EnglishWindows, MapViewShowsTheEnglishTexts) {
  TempFolder maps;
  WriteSampleMap(GetBaseMapFileName(maps.Path(), fcFeluccaTrammel, mtNormal, msHalf), 64, 32, mtNormal, 0);
  TMapBoxArray boxes;
  CheckBaseMaps(maps.Path(), mtNormal, boxes);
  TMapViewForm view;
  view.resize(500, 400);
  view.show();
  view.ShowMaps({}, -1);
  EXPECT_EQ(view.windowTitle(), Q(en.kMapViewCaption));
  EXPECT_EQ(view.StsBar->PanelText(0), Q(words.NoMap));
  view.ShowMaps(AvailableMaps(maps.Path(), mtNormal, boxes), 0);
  ASSERT_EQ(view.MapCBox->count(), 1);
  EXPECT_EQ(view.MapCBox->itemText(0), QStringLiteral("Felucca & Trammel 1/2"));
  EXPECT_EQ(view.OffsetLB->text(), Q(words.NoOffset));
  view.View().SetOffset(2, -1);
  EXPECT_EQ(view.OffsetLB->text(), QStringLiteral("Grid shifted by dots: south 2, west 1"));
}

// The English texts need no Japanese font: none of them holds a character beyond Latin-1.
TEST(WindowTexts, EnglishNeedNoJapaneseFont) {
  std::vector<const char*> texts{
      en.kMainFormCaption,  en.kBrowseFolderTitle, en.kMapFolderTipPrefix, en.BaseListLabel,  en.TargetListLabel,
      en.kOptFormCaption,   en.OptFormDesignLabel, en.OptFormLabel,        en.NBtnCaption,    en.EBtnCaption,
      en.SBtnCaption,       en.WBtnCaption,        en.ClearCaption,        en.OkCaption,      en.CancelCaption,
      en.kAboutFormCaption, en.AboutRevision,      en.kMakerNotice,        en.AboutOkCaption, en.kMapViewCaption,
      en.MapViewOpen};
  for (const TActionText* action :
       {&en.OpenFolderAct, &en.MakeAct, &en.CancelAct, &en.OptAct, &en.AboutAct, &en.QuitAct}) {
    texts.push_back(action->caption);
    if (action->hint) texts.push_back(action->hint);
  }
  for (const char* text : texts) {
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(std::string(text).empty());
    for (const QChar c : Q(text)) EXPECT_LT(c.unicode(), 0x100) << text;
  }
}
