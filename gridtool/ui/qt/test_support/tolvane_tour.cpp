// tolvane_tour: takes PNG pictures of tolvane's windows for the README, under a virtual X
// server started by scripts/screenshots: the main window idle, with an offset, during a run
// and after it, the map view (whole, zoomed to the pixels, following the offset dialog), the
// offset dialog and the about box. Not installed.
// Usage: tolvane_tour PICTURES MAPS [LANG]   (MAPS: a folder of sample maps, written by the run;
// LANG: ja, the default, or en, whose pictures are named NAME-en.png)

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>

#include "gridtool/maps/grid_texts.h"
#include "gridtool/ui/qt/about_form.h"
#include "gridtool/ui/qt/main_form.h"
#include "gridtool/ui/qt/map_view_form.h"
#include "gridtool/ui/qt/opt_form.h"
#include "gridtool/ui/qt/status_bar.h"
#include "platform/os/file_system.h"
#include "platform/os/ui_language.h"
#include "version.h"

namespace {

class TFixedFolder : public TFolderChooser {
 public:
  explicit TFixedFolder(std::string folder) : folder_(std::move(folder)) {}
  bool Choose(const std::string&, std::string& chosen) override {
    chosen = folder_;
    return true;
  }

 private:
  std::string folder_;
};

// The pictures of the English windows are named NAME-en.png.
QString PictureName(const QString& name) {
  return UiLanguage() == TUiLanguage::English ? name + QStringLiteral("-en") : name;
}

void Save(QWidget* window, const QString& outFolder, const QString& name) {
  const QString path = QDir(outFolder).filePath(PictureName(name) + QStringLiteral(".png"));
  if (!window || !window->grab().save(path)) std::fprintf(stderr, "screenshot %s not saved\n", qPrintable(path));
}

// Runs step inside the modal dialog that the trigger is about to open.
template <typename Step>
void InNextModal(Step step) {
  QTimer::singleShot(100, [step] {
    if (QWidget* modal = QApplication::activeModalWidget()) step(modal);
  });
}

void Tour(TForm1& form, const QString& outFolder, const std::shared_ptr<TFixedFolder>& maps) {
  form.SetFolderChooser(maps.get());
  form.OpenFolderAct->trigger();
  for (auto [facet, scale] : {std::pair{fcFeluccaTrammel, msFull}, {fcFeluccaTrammel, msHalf}, {fcMalas, msQuarter}}) {
    form.MapBox(facet, scale)->click();
  }
  Save(&form, outFolder, QStringLiteral("tolvane-idle"));

  // The map view from the first map's menu: the whole map, then at 4 window pixels per map pixel.
  form.MapBoxViewAction(fcFeluccaTrammel, msFull)->trigger();
  if (TMapViewForm* view = form.MapView()) {
    QApplication::processEvents();
    Save(view, outFolder, QStringLiteral("tolvane-map-view"));
    view->View().KeyPressed(TMapViewKey::OneToOne);
    while (view->View().Viewport().Zoom() < 4) view->View().KeyPressed(TMapViewKey::ZoomIn);
    Save(view, outFolder, QStringLiteral("tolvane-map-view-pixels"));
  }

  // The offset dialog; the view's grid follows each of its buttons.
  InNextModal([&form, outFolder](QWidget* modal) {
    auto* dialog = qobject_cast<TOptForm*>(modal);
    if (!dialog) return;
    dialog->SBtn->click();
    dialog->SBtn->click();
    dialog->EBtn->click();
    Save(dialog, outFolder, QStringLiteral("tolvane-offset-dialog"));
    if (TMapViewForm* view = form.MapView()) {
      QApplication::processEvents();  // the offset's words laid out anew
      Save(view, outFolder, QStringLiteral("tolvane-map-view-offset"));
    }
    dialog->Button1->click();
  });
  form.OptAct->trigger();
  Save(&form, outFolder, QStringLiteral("tolvane-offset-set"));
  if (TMapViewForm* view = form.MapView()) view->close();

  InNextModal([outFolder](QWidget* modal) {
    Save(modal, outFolder, QStringLiteral("tolvane-about"));
    if (auto* about = qobject_cast<TAboutForm*>(modal)) about->Button1->click();
  });
  form.AboutAct->trigger();

  // The running window is taken once the first map is well under way. The drawing text changes
  // about 30 times a second, which on a fast machine is once or twice a map: the tour's clock
  // lets it change on every row.
  auto now = std::chrono::steady_clock::now();
  form.Tool().ProgressClock = [now]() mutable { return now += TProgressPace::kDefaultInterval; };
  auto* watch = new QTimer(&form);
  QObject::connect(watch, &QTimer::timeout, &form, [&form, outFolder, watch] {
    const QString status = form.StsBar->PanelText(1);
    const TGridTexts& texts = GridTexts();
    const QString drawing = QString::fromUtf8(texts.DrawingStage);
    const qsizetype at = status.indexOf(drawing);
    if (at < 0 || status.mid(at + drawing.size()).section(QLatin1Char('%'), 0, 0).toInt() < 40) return;
    watch->stop();
    Save(&form, outFolder, QStringLiteral("tolvane-running"));
  });
  watch->start(20);
  form.MakeAct->trigger();
  watch->stop();
  Save(&form, outFolder, QStringLiteral("tolvane-done"));
  form.SetFolderChooser(nullptr);
  form.close();
}

}  // namespace

int main(int argc, char* argv[]) {
  const std::optional<TUiLanguage> language = argc == 4 ? UiLanguageNamed(argv[3]) : TUiLanguage::Japanese;
  if ((argc != 3 && argc != 4) || !language) {
    std::fprintf(stderr, "usage: tolvane_tour PICTURES MAPS [ja|en]\n");
    return 2;
  }
  SetUiLanguage(*language);
  QApplication app(argc, argv);
  QCoreApplication::setApplicationVersion(QStringLiteral(VARKEL_VERSION));
  const QString outFolder = QString::fromLocal8Bit(argv[1]);
  auto maps = std::make_shared<TFixedFolder>(argv[2]);
  TForm1 form(ProgramFileName());
  form.show();
  QTimer::singleShot(200, &form, [&form, outFolder, maps] { Tour(form, outFolder, maps); });
  return app.exec();
}
