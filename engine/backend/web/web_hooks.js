// The test page only (TIDYMOOR_WEB_TEST_HOOKS): what the tests ask the game
// (game/web/TestHooks.h). The page users get has no window.tidymoor.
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
