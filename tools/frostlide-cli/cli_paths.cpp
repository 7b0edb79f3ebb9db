/*
 * Maps the paths the command-line tool reads and writes onto the game's user-file folders when
 * those are kept apart from the program folder. CliFolders resolves the folders once from the
 * executable's folder. UseGameFiles installs WritablePathFor as the game's path mapping: writes go
 * to the user file path, and reads take the user copy only if one exists. Before either lookup,
 * ThroughProgramFolder respells a path that lies inside one of the program folder's subfolders,
 * even one reached through a link, using the program folder's own spelling.
 */
#include "tools/frostlide-cli/cli_paths.h"

#include <filesystem>
#include <system_error>

#include "platform/paths.h"

namespace cli {
namespace fs = std::filesystem;

namespace {

// path as the same file below the program folder, when it lies in one of the program
// folder's own folders (itself or by a link); empty otherwise.
std::string ThroughProgramFolder(const std::string& appPath, const std::string& path) {
  std::error_code ec;
  // Any error while making the path absolute or resolving its links yields empty, which means no
  // respelling.
  const fs::path target = fs::weakly_canonical(fs::absolute(path, ec), ec);
  if (ec) return {};
  for (fs::directory_iterator it(appPath, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code dirEc;
    if (!it->is_directory(dirEc)) continue;
    const fs::path real = fs::canonical(it->path(), dirEc);
    if (dirEc) continue;
    const fs::path rel = target.lexically_relative(real);
    // An empty relative path, or one starting with "..", means the target is outside this folder.
    // With target /x/data/a.best and folder data resolving to /x/data, rel is "a.best" and the
    // result is appPath/data/a.best.
    if (rel.empty() || *rel.begin() == "..") continue;
    return (fs::path(appPath) / it->path().filename() / rel).string();
  }
  return {};
}

}  // namespace

std::string WritablePathFor(const platform::ProgramFolders& folders, const std::string& path, bool forWriting) {
  // With folders that are not separate, every path is used exactly as given.
  if (!folders.Separate()) return path;
  const std::string through = ThroughProgramFolder(folders.appPath, path);
  const std::string inside = through.empty() ? path : through;
  if (forWriting) return platform::UserFilePath(folders, inside);
  const std::string user = platform::CounterpartPath(folders, inside);
  // When no user copy exists, the original path is returned, not the respelled one.
  return user != inside && platform::FileExists(user) ? user : path;
}

const platform::ProgramFolders& CliFolders() {
  static const platform::ProgramFolders folders = [] {
    std::string appPath = platform::ExecutableDir();
    // A trailing '/' is added only when the path is non-empty; an empty path stays empty.
    if (!appPath.empty() && appPath.back() != '/') appPath += '/';
    return platform::ResolveProgramFolders(appPath);
  }();
  return folders;
}

void UseGameFiles(engine::Game& game, bool writeFiles) {
  game.SetWritesFiles(writeFiles);
  game.SetWritablePathMapping(
      [writeFiles](const std::string& path) { return WritablePathFor(CliFolders(), path, writeFiles); });
}

}  // namespace cli
