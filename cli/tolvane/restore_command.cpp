// tolvane-cli restore: each target of a type gets back the version its ".OLD" backup keeps.

#include "cli/common/command_line.h"
#include "cli/common/folders.h"
#include "cli/common/run_report.h"
#include "cli/tolvane/commands.h"
#include "gridtool/job/restore_backups.h"
#include "platform/os/exceptions.h"
#include "platform/os/file_system.h"

int RunRestore(const TRestoreOptions& options, TConsole& console) {
  if (const std::string problem = FolderProblem(options.folder); !problem.empty())
    throw EUsageError("--folder: " + options.folder + ": " + problem);
  TRunReport report(console);
  int restored = 0, withBackup = 0;
  try {
    RestoreBackups(options.folder, options.target, options.maps, [&](const TRestoreStep& step) {
      switch (step.outcome) {
        case TRestoreOutcome::Restored:
          report.Add("restored", step.target + " from " + step.backup);
          ++restored;
          break;
        case TRestoreOutcome::AlreadyEqual:
          report.Add("unchanged", step.target + " (it holds its backup " + step.backup + " already)");
          break;
        case TRestoreOutcome::NoBackup: report.Add("left", step.target + " (no backup " + step.backup + ")"); return;
      }
      ++withBackup;
    });
  } catch (...) {
    if (!options.quiet && !report.Empty()) report.Print(console.out, CountOf(restored, "target") + " restored");
    throw;
  }
  if (!options.quiet) report.Print(console.out, CountOf(restored, "target") + " restored");
  if (withBackup == 0)
    throw Exception("nothing to restore: no backup (.OLD) of a " + MapTypeWords(options.target) + " target in \"" +
                    options.folder + "\"");
  return kExitDone;
}
