#pragma once
// Where frostlide-cli finds and keeps a pack's progress and records: where the game does.
//
// An install the player cannot write to keeps them in the per-user folder
// (platform/user_folder.h). A pack there is often named by its real place rather than through
// the program folder (the package's data folder is a link to /usr/share/games/frostlide), so a
// path into one of the program folder's own folders, by whatever way, counts as a path below
// the program folder.
#include <string>

#include "engine/game.h"
#include "platform/user_folder.h"

namespace cli {

// The path the game would use for a file the engine writes or reads back beside a pack. With
// `forWriting` the per-user copy is set up as the game sets it up (folders made, the program
// folder's copy taken over); without, nothing is touched: the per-user copy when there is
// one, otherwise the file where it lies.
std::string WritablePathFor(const platform::ProgramFolders& folders, const std::string& path, bool forWriting);

// The program folders of frostlide-cli itself, worked out once.
const platform::ProgramFolders& CliFolders();

// Sets whether the game writes its files (progress, records) and where it finds them, as the
// game itself does for the installed program.
void UseGameFiles(engine::Game& game, bool writeFiles);

}  // namespace cli
