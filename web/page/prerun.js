// Runs inside the game's module before main (emcc --pre-js, see cmake/Web.cmake): the data folder
// over the browser's IndexedDB with the site's lock on it, the scenario the page fetched, and
// the environment the game reads its folders from. The game's fsync and flock reach
// Module.vexloStorage (platform/web/BrowserStorage.cpp).
if (typeof ENVIRONMENT_IS_PTHREAD === 'undefined' || !ENVIRONMENT_IS_PTHREAD) {
  Module.vexloStorage = {
    lockHeld: true,  // until the site's lock says otherwise
    loaded: false,   // the folder has been read from IndexedDB
    busy: false,     // a write-back is under way
    scheduled: false,
    again: false,    // another was asked for meanwhile
    waiting: [],     // calls for when everything asked for is stored
    holdsLock: function () { return this.lockHeld ? 1 : 0; },
    // Calls done once no write-back is under way or asked for.
    whenStored: function (done) {
      if (this.busy || this.scheduled) this.waiting.push(done); else done();
    },
    // Writes the data folder back to IndexedDB after the current frame, one write-back at a time.
    persist: function () {
      if (!this.lockHeld || !this.loaded) return;
      if (this.busy) { this.again = true; return; }
      if (this.scheduled) return;
      this.scheduled = true;
      var storage = this;
      setTimeout(function () {
        storage.scheduled = false;
        storage.busy = true;
        FS.syncfs(false, function (error) {
          storage.busy = false;
          if (error) console.warn('vexlo: the progress could not be stored in the browser (' + error + ')');
          if (storage.again) {
            storage.again = false;
            storage.persist();
          } else {
            storage.waiting.splice(0).forEach(function (done) { done(); });
          }
        });
      }, 0);
    },
  };
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    var storage = Module.vexloStorage;
    ENV.VEXLO_ASSETS = '/assets';
    ENV.XDG_DATA_HOME = '/data';  // the game's folder is /data/vexlo (LANG is the browser's)

    // One tab of a profile saves: the one holding the site's lock for as long as it is open.
    if (navigator.locks && navigator.locks.request) {
      addRunDependency('vexlo-lock');
      navigator.locks.request('vexlo-data', { ifAvailable: true }, function (lock) {
        storage.lockHeld = lock !== null;
        if (!storage.lockHeld && Module.vexloPage) Module.vexloPage.note('another-tab');
        removeRunDependency('vexlo-lock');
        if (lock) return new Promise(function () {});  // held until the page goes
      }).catch(function (error) {
        console.warn('vexlo: no lock on the browser storage (' + error + '); this tab saves');
        removeRunDependency('vexlo-lock');
      });
    }

    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    addRunDependency('vexlo-data');
    FS.syncfs(true, function (error) {
      if (error) {
        console.warn('vexlo: the browser storage cannot be read (' + error + '); progress is not kept');
        storage.lockHeld = false;
        if (Module.vexloPage) Module.vexloPage.note('no-storage');
      }
      storage.loaded = true;
      removeRunDependency('vexlo-data');
    });

    var script = Module.vexloScript;
    if (script) {
      var folder = script.path.substring(0, script.path.lastIndexOf('/'));
      if (folder) FS.mkdirTree(folder);
      FS.writeFile(script.path, script.text);
    }
  });
}
