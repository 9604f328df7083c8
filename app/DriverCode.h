#pragma once
// The software GL driver compiles its shaders with a large code generator whose machine
// code, once run, stays counted in the game's resident memory (about 50 MB) though it is
// needed again only when the driver meets a new draw state. Handing those pages back lets
// the system map them in again from the library file the next time they run.
namespace app {

// Drops this process's pages of the code generator's machine code (never its data).
// Returns the bytes of the mappings released; 0 where there is nothing to release.
long ReleaseDriverCodePages();

// When the window host releases them: after the first frames (the stage's shaders are
// built by then) and now and then after, for the variants met in play.
bool ShouldReleaseDriverCode(long frame);

}  // namespace app
