#pragma once
// The server's variables as the ad service hands them over: texts by name. On this
// platform they are read from "remote_config.json" in the data folder, an object of names
// to texts, numbers or switches. No file: the server defines nothing. A file that is not
// such an object is reported once and ignored.
#include <string>

namespace game::RemoteServerValues {

inline constexpr const char* kFileName = "remote_config.json";

// The variable's text, empty when the server does not define it.
std::string Text(const std::string& name);
// Forgets what was read, so the next question reads the file again.
void Reload();

}  // namespace game::RemoteServerValues
