#pragma once
// `tankyard tool prefs dump [--data-dir DIR]`: prints every key of the preference store
// with its record, one key per line as `KEY = TEXT`, keys sorted. "GameData" (and its
// backups) are shown decrypted with the save key of that data folder; a text that does
// not decode, or is not JSON, is shown quoted with the reason, never hidden.
// Reads the database without writing to it, so it may look at a running game's saves.
// Returns 0, or 1 when the folder holds no readable preference store.
#include <iosfwd>
#include <string>

namespace app {

// `dataDir` empty: the game's usual data folder.
int RunToolPrefsDump(const std::string& dataDir);
int RunToolPrefsDump(const std::string& dataDir, std::ostream& out, std::ostream& err);

// `tankyard tool prefs set KEY VALUE [--data-dir DIR]`: stores one record under KEY, the
// way the game writes it ("GameData" encrypted with the folder's save key, the others as
// JSON). VALUE must read as the record KEY holds (a per-stage key ends in "_<stage>");
// otherwise nothing is written, one error line says why, and the result is 1.
int RunToolPrefsSet(const std::string& key, const std::string& value, const std::string& dataDir);
int RunToolPrefsSet(const std::string& key, const std::string& value, const std::string& dataDir, std::ostream& out,
                    std::ostream& err);

}  // namespace app
