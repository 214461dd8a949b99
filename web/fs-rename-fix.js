// Appended to vantile.js. The in-memory file system of this emscripten version (3.1.6) forgets to
// drop the file that a rename replaces from its name lookup table: once the renamed file is
// deleted, the replaced one is found again under its name (though no folder listing shows it).
// The saved game is written to a temporary file and renamed over the last one, then deleted when
// a game ends, so the game would resume a game already over. Dropping the replaced node mends it.
(function () {
  var rename = FS.rename;
  FS.rename = function (oldPath, newPath) {
    var replaced = null;
    try {
      replaced = FS.lookupPath(newPath).node;
    } catch (e) {
      // nothing there to replace
    }
    rename(oldPath, newPath);
    if (replaced !== null && FS.lookupPath(newPath).node !== replaced) FS.hashRemoveNode(replaced);
  };
})();
