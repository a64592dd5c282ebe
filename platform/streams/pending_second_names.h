#pragma once
// Second names made for a file while a replacement of it is under way (replacement_file.h).
// The grid job keeps the old target as "<target>.OLD", and the repair the old map as
// "..._BAD_DATA.BMP", as a hard link just before the new file replaces it: the backup must
// exist before the old file loses its name. When that replacement then fails (on Windows the
// usual case when another program holds the map: a hard link ignores open handles, a rename
// over the file does not), such a name would stay behind as a second name of the live file,
// no backup at all, and the next run would take it for one. So a second name made while a
// replacement of its file is pending belongs to that replacement: it stays only once the new
// file is in place, and goes again otherwise.

#include <string>
#include <vector>

class TPendingSecondNames {
 public:
  // A replacement of file (its links resolved) begins.
  explicit TPendingSecondNames(std::string file);
  // A replacement that was not put in place removes the names made for it (Undo).
  ~TPendingSecondNames();
  TPendingSecondNames(const TPendingSecondNames&) = delete;
  TPendingSecondNames& operator=(const TPendingSecondNames&) = delete;

  // Told by KeepUnderSecondName of every name it has newly made for file (one that did not
  // exist before): the latest pending replacement of file takes it; without one it is no
  // one's and stays.
  static void Made(const std::string& file, const std::string& secondName);

  // True while a replacement of file is under way.
  static bool Pending(const std::string& file);

  // The new file is in place: its second names stay.
  void Keep();
  // The new file is not in place: removes the names made for it and returns what the error
  // should add (' "MAP0-X1.OLD", made for it, was removed again.'), empty when there were none.
  std::string Undo();

 private:
  std::string file_;
  std::vector<std::string> names_;
};
