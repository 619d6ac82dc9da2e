// The asset pack, fetched file by file into the page's file system while the
// game runs, in the order the game gives (WebFiles::plan): its first group
// alone until the first frame is drawn, then group after group, then the
// rest. A group asked for and not here yet goes to the front of the line (a
// read that cannot wait fetches at once). Files are the pack's own, at
// assets/<Folder>/<name>, each with the build it belongs to in its address
// (so two builds are never mixed) and kept in the page's cache.
Module.tmPack = (function() {
  var root = "/assets";
  var maxActive = 6;   // what a browser runs at once to one server
  var maxTries = 3;    // a failed fetch is tried again after 1, then 2 s

  var pack = {
    build: "", files: new Map(), order: [], groups: {}, first: null, folders: {}, opened: false,
    front: [], rest: [], active: 0, planned: false, whole: false, drawn: false,
    here: 0, missing: 0, bytes: 0, totalBytes: 0, fetched: 0, stalls: 0, tries: 0, failed: [],
    complete: false
  };

  function relative(path) {
    if (path.lastIndexOf(root + "/", 0) !== 0) return null;
    return path.substring(root.length + 1);
  }

  pack.url = function(rel) {
    return "assets/" + rel.split("/").map(encodeURIComponent).join("/") + "?v=" + encodeURIComponent(pack.build);
  };

  // pack.json: {build, files: [["Folder/name", size], ...]}.
  pack.open = function(index) {
    pack.build = String(index.build || "");
    var folders = {};
    index.files.forEach(function(entry) {
      var rel = entry[0];
      pack.files.set(rel, { size: entry[1], state: "due", tries: 0, waiters: [] });
      pack.order.push(rel);
      pack.totalBytes += entry[1];
      var slash = rel.lastIndexOf("/");
      if (slash > 0) folders[rel.substring(0, slash)] = true;
    });
    FS.mkdirTree(root);
    Object.keys(folders).forEach(function(f) { FS.mkdirTree(root + "/" + f); });
    pack.folders = folders;
    pack.opened = true;
  };

  // 0 outside the pack, 1 due, 2 here, 3 missing on the server, 4 one of its
  // folders, 5 nothing the pack holds (its index knows: no need to look).
  pack.state = function(path) {
    if (!pack.opened) return 0;
    if (path === root) return 4;
    var rel = relative(path);
    if (rel === null) return 0;
    var f = pack.files.get(rel);
    if (!f) return pack.folders[rel] ? 4 : 5;
    return f.state === "here" ? 2 : f.state === "missing" ? 3 : 1;
  };

  pack.dueIn = function(dir) {
    var rel = relative(dir.replace(/\/+$/, ""));
    if (rel === null) return [];
    var out = [];
    pack.files.forEach(function(f, name) {
      var slash = name.lastIndexOf("/");
      if (f.state !== "here" && f.state !== "missing" && name.substring(0, slash) === rel) out.push(name.substring(slash + 1));
    });
    return out;
  };

  // Again with more groups: the line is made anew; what is here, on its way or
  // asked for stays. Only a whole plan puts the rest of the pack at its end.
  pack.plan = function(groups, whole) {
    var seen = {};
    pack.rest = [];
    groups.forEach(function(g, i) {
      var files = g.files.filter(function(rel) { return pack.files.has(rel); });
      pack.groups[g.name] = files;
      if (i === 0) pack.first = g.name;
      files.forEach(function(rel) {
        if (seen[rel]) return;
        seen[rel] = true;
        (i === 0 ? pack.front : pack.rest).push(rel);
      });
    });
    if (whole) pack.order.forEach(function(rel) { if (!seen[rel]) pack.rest.push(rel); });
    pack.whole = pack.whole || !!whole;
    pack.planned = true;
    pump();
  };

  pack.firstFrame = function() {
    pack.drawn = true;
    pump();
  };

  function settled(f) { return f.state === "here" || f.state === "missing"; }

  // Whether every file of a group is here (or known to be missing). A group
  // the whole plan does not name is the whole pack; before that plan is made
  // (the first frame's), a group is simply not here yet: asking for the whole
  // pack then would put all of it ahead of the first frame.
  pack.groupHere = function(name, ask) {
    if (!pack.groups[name] && !pack.whole) return false;
    var files = pack.groups[name] || pack.order;
    var lacking = files.filter(function(rel) { return !settled(pack.files.get(rel)); });
    if (lacking.length && ask) {
      var failed = lacking.filter(function(rel) { return pack.files.get(rel).state === "failed"; });
      if (failed.length && Module.tmLoadFailed) Module.tmLoadFailed(failed[0], pack.files.get(failed[0]).why || "");
      want(lacking);
    }
    return lacking.length === 0;
  };

  function want(rels) {
    var due = rels.filter(function(rel) { return pack.files.get(rel).state === "due"; });
    if (!due.length) return;
    pack.front = due.concat(pack.front);
    pump();
  }

  // Resolves once the file is here; rejects when the server has no such file.
  pack.whenHere = function(path) {
    var rel = relative(path);
    var f = rel === null ? null : pack.files.get(rel);
    if (!f || f.state === "here") return Promise.resolve();
    if (f.state === "missing") return Promise.reject(new Error("not in the pack on the server"));
    return new Promise(function(resolve, reject) {
      f.waiters.push({ resolve: resolve, reject: reject });
      want([rel]);
    });
  };

  function next() {
    // Until the first frame is drawn only its own files are fetched: nothing
    // else (the music the game starts at once included) competes with it.
    if (!pack.drawn) {
      var own = (pack.first && pack.groups[pack.first]) || [];
      for (var i = 0; i < own.length; ++i)
        if (pack.files.get(own[i]).state === "due") return own[i];
      return null;
    }
    var held = pack.first && !pack.groupHere(pack.first, false);
    while (pack.front.length || (!held && pack.rest.length)) {
      var rel = pack.front.length ? pack.front.shift() : pack.rest.shift();
      if (pack.files.get(rel).state === "due") return rel;
    }
    return null;
  }

  function pump() {
    if (!pack.planned) return;
    for (var rel = pack.active < maxActive ? next() : null; rel; rel = pack.active < maxActive ? next() : null)
      fetchOne(rel);
  }

  function arrive(rel, bytes) {
    var f = pack.files.get(rel);
    if (settled(f)) return;
    FS.writeFile(root + "/" + rel, bytes);
    f.state = "here";
    pack.here++;
    pack.bytes += bytes.length;
    f.waiters.splice(0).forEach(function(w) { w.resolve(); });
    keep(pack.url(rel), bytes);
    settle();
  }

  function gone(rel) {
    var f = pack.files.get(rel);
    if (settled(f)) return;
    f.state = "missing";
    pack.missing++;
    f.waiters.splice(0).forEach(function(w) { w.reject(new Error("not in the pack on the server")); });
    settle();
  }

  function settle() {
    if (Module.tmPackProgress) Module.tmPackProgress(pack);
    if (!pack.complete && pack.here + pack.missing === pack.files.size) {
      pack.complete = true;
      pack.completeMs = performance.now();
      if (Module.tmPackComplete) Module.tmPackComplete(pack);
    }
  }

  // Kept in the page's cache until a service worker does it (the page's own rule).
  function keep(url, bytes) {
    if (window.tmBoot && tmBoot.keep) tmBoot.keep(url, new Response(bytes));
  }

  function fetchOne(rel) {
    var f = pack.files.get(rel);
    f.state = "fetching";
    pack.active++;
    pack.fetched++;
    fetch(pack.url(rel)).then(function(r) {
      if (r.status === 404 || r.status === 410) return null;
      if (!r.ok) throw new Error("the server answered " + r.status);
      return r.arrayBuffer();
    }).then(function(buf) {
      pack.active--;
      if (buf === null) return gone(rel);
      // Another build's file under this one's name: the server holds a newer build.
      if (buf.byteLength !== f.size) throw new Error("it is not the file of this version (a new one is on the server)");
      arrive(rel, new Uint8Array(buf));
    }, function(e) {
      pack.active--;
      throw e;
    }).catch(function(e) {
      if (settled(f)) return;
      f.why = String(e && e.message || e);
      if (++f.tries < maxTries) {
        pack.tries++;
        f.state = "waiting";
        setTimeout(function() {
          if (f.state !== "waiting") return;
          f.state = "due";
          pack.front.unshift(rel);
          pump();
        }, 1000 * f.tries);
        return;
      }
      f.state = "failed";
      pack.failed.push(rel);
      f.waiters.splice(0).forEach(function(w) { w.reject(new Error(f.why)); });
      if (pack.first && pack.groups[pack.first].indexOf(rel) >= 0 && Module.tmLoadFailed) Module.tmLoadFailed(rel, f.why);
    }).then(function() { pump(); });
  }

  // A read that cannot wait (a picture the game needs now): fetched at once,
  // the page standing still until it is here.
  pack.fetchNow = function(path) {
    var rel = relative(path);
    var f = rel === null ? null : pack.files.get(rel);
    if (!f) return 0;
    if (!settled(f)) {
      pack.stalls++;
      try {
        var x = new XMLHttpRequest();
        x.open("GET", pack.url(rel), false);
        // A synchronous request cannot ask for bytes; text of one byte a character can.
        x.overrideMimeType("text/plain; charset=x-user-defined");
        x.send();
        if (x.status === 404 || x.status === 410) gone(rel);
        else if (x.status === 200 && x.responseText.length === f.size) {
          var s = x.responseText, bytes = new Uint8Array(s.length);
          for (var i = 0; i < s.length; ++i) bytes[i] = s.charCodeAt(i) & 0xff;
          arrive(rel, bytes);
        }
      } catch (e) { /* offline: the read fails as a missing file would */ }
    }
    return pack.state(path);
  };

  // Back on the network: what failed is tried again.
  window.addEventListener("online", function() {
    pack.failed.splice(0).forEach(function(rel) {
      var f = pack.files.get(rel);
      if (f.state !== "failed") return;
      f.state = "due";
      f.tries = 0;
      pack.rest.unshift(rel);
    });
    pump();
  });

  pack.describe = function() {
    var groups = {};
    Object.keys(pack.groups).forEach(function(g) { groups[g] = pack.groupHere(g, false); });
    return {
      build: pack.build, files: pack.files.size, here: pack.here, missing: pack.missing, failed: pack.failed.length,
      bytes: pack.bytes, totalBytes: pack.totalBytes, fetched: pack.fetched, tries: pack.tries, stalls: pack.stalls,
      complete: pack.complete, completeMs: pack.completeMs || -1, groups: groups
    };
  };

  return pack;
})();

// The index comes first: nothing runs before the game knows what its pack holds.
Module.preRun = Module.preRun || [];
Module.preRun.push(function() {
  addRunDependency("tidymoor-pack");
  var index = (window.tmBoot && window.tmBoot.pack) || fetch("pack.json");
  index.then(function(r) {
    if (!r.ok) throw new Error(r.status === 404 ? "it is not on the server" : "the server answered " + r.status);
    return r.json();
  }).then(function(json) {
    Module.tmPack.open(json);
    removeRunDependency("tidymoor-pack");
  }).catch(function(e) {
    if (Module.tmLoadFailed) Module.tmLoadFailed("pack.json", String(e && e.message || e));
  });
});
