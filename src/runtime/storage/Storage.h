// Storage: where the local storage objects live, and the registry that hands out one
// `StorageObject` per name within a run.
//
// The data folder is the one given to `setDataDir` (the command line does so in tests), else
// $XDG_DATA_HOME/vexilune, else ~/.local/share/vexilune. It is made on first use, private to the
// user (mode 0700). Every object is one JSON file in it, named after the object by `fileName`:
// each byte of the name outside [A-Za-z0-9_-] becomes %XX, so no name can reach outside the folder,
// hide a file or collide with another name, and `objectName` gives the name back.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace storage {

class StorageObject;

class Storage {
 public:
  // An empty path goes back to the default folder. Objects already handed out keep their file;
  // later look-ups start afresh in the new folder.
  static void setDataDir(std::filesystem::path dir);
  // The data folder, made (mode 0700) if it does not exist yet.
  static const std::filesystem::path& dataDir();
  // Keeps the stored objects out of device backups. The desktop has no device backup, so there is
  // nothing to do; the call exists for the game to state its wish on every platform.
  static void excludeFromBackup();
  // Forgets every object handed out, so the next look-up reads its file again.
  static void resetForTests();

  // The object of that name, read from its file on the first look-up of the run.
  static std::shared_ptr<StorageObject> object(const std::string& name);

  // "settings-general" → "settings-general.json", "a/b" → "a%2Fb.json", "" → "%.json". Names so
  // long that their file name would not fit are cut and end with "~" and a hash of the whole name.
  static std::string fileName(const std::string& name);
  // The object name of a file name made by `fileName`; nullopt for any other file name (and for
  // the cut long names).
  static std::optional<std::string> objectName(std::string_view fileName);

  // Makes `dir` and its parents if missing, the last one with mode 0700. False on failure, with
  // the reason in `*why` ("it is a file, not a folder", "Permission denied", ...).
  static bool makeFolder(const std::filesystem::path& dir, std::string* why = nullptr);

  // Prints `line` on standard error unless it was printed before in this data folder, so that a
  // problem met at every save is told once.
  static void reportOnce(const std::string& line);
};

}  // namespace storage
