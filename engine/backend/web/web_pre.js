// Runs before the program: the lasting files come back from IndexedDB before
// main() opens the settings store, and the page gets a small API for itself
// and its tests (window.tidymoor).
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

window.tidymoor = {
  // Clock, frames, lifecycle, drawing, sound and Java calls.
  status: function() { return JSON.parse(UTF8ToString(Module._tidymoor_status())); },
  // What a player sees (with ?dump in the address).
  dump: function() { return JSON.parse(UTF8ToString(Module._tidymoor_dump())); },
  // Lets a clock held by ?hold=S run on.
  release: function() { Module._tidymoor_release(); },
  // Every screen made so far: [{screen, made, shown}] in game seconds.
  screens: function() { return JSON.parse(UTF8ToString(Module._tidymoor_screens())); },
  ready: false
};
Module.postRun = Module.postRun || [];
Module.postRun.push(function() { window.tidymoor.ready = true; });
