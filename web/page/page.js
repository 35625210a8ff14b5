// The page around vexlo's web build. It picks the build (with threads when the page is
// cross-origin isolated, else the one whose searches run between frames), turns the address's
// query into the game's command line (?play=0:0 is --play 0:0; ?script=URL fetches a scenario
// from this site and runs it), downloads the program and its data with a loading bar, and then
// hands over to the game. The browser's back button is the game's back key. The game calls back
// through Module.vexloPage (platform/web/BrowserPage.cpp).
'use strict';

(function () {
  var canvas = document.getElementById('canvas');
  var loading = document.getElementById('loading');
  var bar = document.getElementById('loading-bar');
  var fill = document.getElementById('loading-fill');
  var text = document.getElementById('loading-text');
  var note = document.getElementById('note');

  var threads = self.crossOriginIsolated === true && typeof SharedArrayBuffer === 'function';
  var program = threads ? 'vexlo' : 'vexlo-nothreads';
  var scripted = false;
  var ended = false;
  var lastErrors = [];

  // The options a page may give, by query key: a value, a flag, or the scenario's address.
  var kOptions = {
    play: 'value', 'hint-delay': 'value', 'fixed-dt': 'value',
    editor: 'flag', demo: 'flag', verbose: 'flag', script: 'script',
  };
  var kNotes = {
    'no-threads': 'Threads are off in this page (it is not cross-origin isolated): ' +
      'hint searches run between frames.',
    'another-tab': 'vexlo is open in another tab: this one plays without saving.',
    'no-storage': 'This browser keeps no storage for this page: progress is not saved.',
  };

  function showNote(kind, seconds) {
    note.textContent = kNotes[kind] || kind;
    note.hidden = false;
    note.style.opacity = 1;
    if (seconds) setTimeout(function () { note.style.opacity = 0; }, seconds * 1000);
  }

  // A start that cannot happen: said on the page, in the console and, for a scenario's test
  // harness, in the title.
  function fail(why) {
    if (ended) return;
    ended = true;
    console.error('vexlo: ' + why);
    document.title = 'vexlo: failed: ' + why;
    loading.hidden = true;
    document.getElementById('ended-text').textContent = 'vexlo cannot start: ' + why;
    document.getElementById('ended').hidden = false;
  }

  function commandLine(query) {
    var args = [];
    var script = null;
    var entries = Array.from(new URLSearchParams(query).entries());
    for (var i = 0; i < entries.length; ++i) {
      var key = entries[i][0];
      var value = entries[i][1];
      var kind = kOptions[key];
      if (!kind) throw new Error('the address asks for ?' + key + ', which the web build does not ' +
        'know (it knows ' + Object.keys(kOptions).map(function (k) { return '?' + k; }).join(', ') + ')');
      if (kind === 'flag') {
        if (value !== '' && value !== '1' && value !== 'true') throw new Error('?' + key + ' takes no value');
        args.push('--' + key);
      } else if (kind === 'value') {
        args.push('--' + key, value);
      } else {
        var url = new URL(value, location.href);
        if (url.origin !== location.origin) {
          throw new Error('?script must name a scenario on this site, not ' + url.origin);
        }
        script = url;
      }
    }
    return { args: args, script: script };
  }

  // The whole response, telling progress(bytes so far) as it arrives.
  function download(url, progress) {
    return fetch(url, { credentials: 'same-origin' }).then(function (response) {
      if (!response.ok) throw new Error(url + ' could not be downloaded (HTTP ' + response.status + ')');
      if (!response.body || !response.body.getReader) return response.arrayBuffer();
      var reader = response.body.getReader();
      var chunks = [];
      var received = 0;
      function next() {
        return reader.read().then(function (part) {
          if (part.done) {
            var whole = new Uint8Array(received);
            var at = 0;
            chunks.forEach(function (c) { whole.set(c, at); at += c.length; });
            return whole.buffer;
          }
          chunks.push(part.value);
          received += part.value.length;
          progress(received);
          return next();
        });
      }
      return next();
    });
  }

  // The sizes of the downloads as the server states them, or 0 when it does not (or sends them
  // compressed, when the count of bytes that arrive says nothing of the whole).
  function sizeOf(url) {
    return fetch(url, { method: 'HEAD', credentials: 'same-origin' }).then(function (response) {
      var encoding = response.headers.get('Content-Encoding');
      if (encoding && encoding !== 'identity') return 0;
      return Number(response.headers.get('Content-Length')) || 0;
    }, function () { return 0; });
  }

  function loadScript(src) {
    return new Promise(function (resolve, reject) {
      var element = document.createElement('script');
      element.src = src;
      element.onload = resolve;
      element.onerror = function () { reject(new Error(src + ' could not be loaded')); };
      document.body.appendChild(element);
    });
  }

  // The back button: one history entry of the page's own, pushed at the first touch (browsers
  // skip entries pushed without one), catches it and is pushed again each time.
  var guarded = false;
  function guardHistory() {
    if (guarded || ended) return;
    guarded = true;
    history.pushState({ vexlo: 'back' }, '');
  }
  window.addEventListener('popstate', function () {
    if (!guarded || ended) return;
    guarded = false;
    if (Module._vexlo_back_key) Module._vexlo_back_key();
    guardHistory();
  });
  ['pointerdown', 'keydown', 'touchend'].forEach(function (type) {
    window.addEventListener(type, guardHistory, { once: true, capture: true });
  });

  // Sound: browsers start a page's audio only in answer to a gesture, and a finger's gesture
  // ends with its lift (touchend, pointerup), not its touch. SDL asks at the first touchstart,
  // which phones refuse; so every lift and key asks again until the sound runs.
  function resumeSound() {
    var context = Module.SDL2 && Module.SDL2.audioContext;
    if (!context || context.state === 'running') return;
    context.resume().then(function () {
      if (context.state === 'running') {
        ['touchend', 'pointerup', 'keydown'].forEach(function (type) {
          window.removeEventListener(type, resumeSound, true);
        });
      }
    }, function () {});
  }
  ['touchend', 'pointerup', 'keydown'].forEach(function (type) {
    window.addEventListener(type, resumeSound, true);
  });
  // A hidden tab gets no frames, so the game stands still; its music should too.
  document.addEventListener('visibilitychange', function () {
    var context = Module.SDL2 && Module.SDL2.audioContext;
    if (!context) return;
    if (document.hidden) context.suspend(); else resumeSound();
  });

  var Module = {
    canvas: canvas,
    arguments: [],
    print: function (line) { console.log(line); },
    printErr: function (line) {
      console.error(line);
      lastErrors.push(line);
      if (lastErrors.length > 6) lastErrors.shift();
    },
    onAbort: function (what) {
      Module.vexloPage.ended(134, scripted ? 'vexlo: failed: the program stopped (' + what + ')' : '');
    },
    vexloPage: {
      started: function () {
        loading.hidden = true;
        canvas.focus();
        if (!threads) showNote('no-threads', 8);
        console.log('vexlo: started ' + Math.round(performance.now()) + ' ms after the page began loading');
      },
      note: function (kind) { showNote(kind, 0); },
      // title: the page's title from now on (a scenario's result), set once what the game
      // wrote is in the browser's storage, so whoever reads it may load the page again.
      ended: function (status, title) {
        if (ended) return;
        ended = true;
        var storage = Module.vexloStorage;
        // A scenario that never ran (bad options, a failed start) fails all the same.
        if (!title && scripted && status !== 0) {
          title = 'vexlo: failed: the game stopped with exit status ' + status +
            (lastErrors.length ? ': ' + lastErrors[lastErrors.length - 1] : '');
        }
        if (title) {
          if (storage) storage.whenStored(function () { document.title = title; });
          else document.title = title;
        }
        loading.hidden = true;
        var message = status === 0 ? 'vexlo has ended. Thanks for playing.'
          : 'vexlo stopped (exit status ' + status + ').' +
            (lastErrors.length ? '\n\n' + lastErrors.join('\n') : '');
        document.getElementById('ended-text').textContent = message;
        document.getElementById('ended').hidden = false;
        // The player quit from the main menu: back to where they came from, if anywhere.
        if (status === 0 && !scripted) history.go(guarded ? -2 : -1);
      },
    },
  };
  window.Module = Module;

  var line;
  try {
    line = commandLine(location.search);
  } catch (error) {
    fail(error.message);
    return;
  }
  Module.arguments = line.args;
  scripted = line.script !== null;

  var files = [program + '.wasm', 'vexlo.data'];
  var received = [0, 0];
  var scriptText = line.script === null ? Promise.resolve(null) :
    fetch(line.script.href, { credentials: 'same-origin', cache: 'no-store' }).then(function (response) {
      if (!response.ok) throw new Error(line.script.pathname + ' could not be fetched (HTTP ' + response.status + ')');
      return response.text();
    });

  Promise.all(files.map(sizeOf)).then(function (sizes) {
    var total = sizes[0] && sizes[1] ? sizes[0] + sizes[1] : 0;
    if (!total) bar.classList.add('unknown');
    function progress() {
      var got = received[0] + received[1];
      var mb = (got / 1048576).toFixed(1);
      if (total) {
        fill.style.width = Math.min(100, (100 * got) / total).toFixed(1) + '%';
        text.textContent = 'Loading… ' + mb + ' of ' + (total / 1048576).toFixed(1) + ' MB';
      } else {
        text.textContent = 'Loading… ' + mb + ' MB';
      }
    }
    return Promise.all([
      download(files[0], function (n) { received[0] = n; progress(); }),
      download(files[1], function (n) { received[1] = n; progress(); }),
      scriptText,
    ]);
  }).then(function (parts) {
    Module.wasmBinary = new Uint8Array(parts[0]);
    var data = parts[1];
    Module.getPreloadedPackage = function () { return data; };
    if (parts[2] !== null) {
      var path = decodeURIComponent(line.script.pathname);
      Module.vexloScript = { path: path, text: parts[2] };
      Module.arguments.push('--script', path);
    }
    text.textContent = 'Starting…';
    return loadScript('vexlo.data.js').then(function () { return loadScript(program + '.js'); });
  }).catch(function (error) {
    fail(error.message);
  });
})();
