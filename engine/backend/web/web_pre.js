// Runs before the program: the lasting files come back from IndexedDB before
// main() opens the settings store.
Module.preRun = Module.preRun || [];
Module.preRun.push(function() {
  FS.mkdir("/persist");
  FS.mount(IDBFS, {}, "/persist");
  addRunDependency("tidymoor-persist");
  FS.syncfs(true, function(err) {
    // No IndexedDB (a private window, a file:// page): the game runs, but forgets.
    if (err) Module.tmPersistLoadError = String(err && err.message || err);
    else Module.tmPersistReady = true;
    removeRunDependency("tidymoor-persist");
  });
});

// The last chance to save when the tab goes.
window.addEventListener("pagehide", function() {
  if (Module.tmPersistReady) FS.syncfs(false, function() {});
});
