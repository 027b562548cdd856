// The page's side of the game: sound unlocked by the first touch, silenced
// while the page is hidden, full screen and the upright orientation asked for
// on the first touch, and none of the browser's own gestures over the game.
Module.marelleWatchPage = function () {
  function audioContexts() {
    var out = [];
    if (typeof AL !== "undefined" && AL.contexts)
      for (var id in AL.contexts) if (AL.contexts[id] && AL.contexts[id].audioCtx) out.push(AL.contexts[id].audioCtx);
    return out;
  }
  // Browsers start audio suspended and let a page resume it only on a gesture
  // that ends (touchend, pointerup, click), not on touchstart.
  var unlocked = false;
  function unlockSound() {
    if (document.hidden) return;
    unlocked = true;
    audioContexts().forEach(function (c) { if (c.state === "suspended") c.resume(); });
  }
  var askedScreen = false;
  function askFullScreen(e) {
    if (askedScreen || (e.pointerType && e.pointerType !== "touch")) return;
    askedScreen = true;
    var root = document.documentElement;
    var request = root.requestFullscreen || root.webkitRequestFullscreen;
    if (!request) return;
    Promise.resolve(request.call(root, { navigationUI: "hide" }))
      .then(function () {
        if (screen.orientation && screen.orientation.lock) return screen.orientation.lock("portrait");
      })
      .catch(function () { /* the browser may refuse either: the page plays as it is */ });
  }
  ["touchend", "pointerup", "click", "keyup"].forEach(function (type) {
    document.addEventListener(type, unlockSound, true);
  });
  document.addEventListener("touchend", askFullScreen, true);
  document.addEventListener("pointerup", askFullScreen, true);
  // The game holds its sounds while it is away; the audio context stops
  // altogether, so a hidden page costs no audio work, and resumes with the page
  // if a touch had unlocked it.
  document.addEventListener("visibilitychange", function () {
    Module._marelle_page_visibility(document.hidden ? 1 : 0);
    if (document.hidden) audioContexts().forEach(function (c) { c.suspend(); });
    else if (unlocked) unlockSound();
  });
  ["contextmenu", "gesturestart", "dblclick", "selectstart"].forEach(function (type) {
    document.addEventListener(type, function (e) { e.preventDefault(); }, { passive: false });
  });
  // Another tab of the game kept its progress: this one takes it in, so
  // that each shows the stars won in the other and saves over the newest.
  window.addEventListener("storage", function (e) {
    if (e.key === null || e.key === (Module.marelleStorageKey || "marelle.ini")) Module._marelle_progress_kept();
  });
  if (document.hidden) Module._marelle_page_visibility(1);
  keepKeysOnTheGame();
  showKeysHint();
  watchLayout();
};

// The keys of a main keyboard block that type a character: by the browser's
// name of the place (KeyboardEvent.code), the game's name of the key there
// (as marelle.ini keeps it) and its place's number (SDL's scancode).
function keyPlace(code) {
  var m = /^Key([A-Z])$/.exec(code);
  if (m) return { name: m[1], scancode: 4 + m[1].charCodeAt(0) - 65 };
  m = /^Digit([0-9])$/.exec(code);
  if (m) return { name: m[1], scancode: m[1] === "0" ? 39 : 29 + Number(m[1]) };
  var p = { Minus: ["-", 45], Equal: ["=", 46], BracketLeft: ["[", 47], BracketRight: ["]", 48], Backslash: ["\\", 49],
            Semicolon: [";", 51], Quote: ["'", 52], Backquote: ["`", 53], Comma: [",", 54], Period: [".", 55],
            Slash: ["/", 56] }[code];
  return p ? { name: p[0], scancode: p[1] } : null;
}

// What each of those keys reads on the player's keyboard, by the game's name
// of its place: "A" at the place of Q on a French keyboard. The game is told
// too, since SDL's own table in a browser is always a US keyboard's.
var layoutLabels = {}, layoutChanged = [];
function learnKey(code, key) {
  var place = keyPlace(code);
  if (!place || typeof key !== "string" || key.length !== 1 || key === " ") return;
  var label = key.toUpperCase();
  if (layoutLabels[place.name] === label) return;
  layoutLabels[place.name] = label;
  // SDL's keycode of a character key is its character, in lower case.
  Module._marelle_layout_key(place.scancode, key.toLowerCase().charCodeAt(0));
  layoutChanged.forEach(function (f) { f(); });
}

// From the browser's layout map where it gives one (Chromium), and from every
// key pressed (the place and the character it typed).
function watchLayout() {
  document.addEventListener("keydown", function (e) {
    // The key alone: Shift, AltGr or Caps Lock would give another character.
    var alone = !(e.shiftKey || e.altKey || e.ctrlKey || e.metaKey || e.getModifierState("AltGraph") ||
                  e.getModifierState("CapsLock"));
    if (alone) learnKey(e.code, e.key);
  }, true);
  if (navigator.keyboard && navigator.keyboard.getLayoutMap)
    navigator.keyboard.getLayoutMap().then(function (map) {
      map.forEach(function (key, code) { learnKey(code, key); });
    }).catch(function () { /* no layout from this browser: the keys pressed tell it */ });
}

// The game's keys belong to the game: the canvas takes the focus and keeps
// it, and no key without Ctrl, Alt or Cmd (arrows, Space, Tab, Enter, the
// lane keys...) scrolls the page, a portal's page around it, or moves the
// browser's focus. The browser's own shortcuts (F5, F11, Ctrl+R...) stay.
function keepKeysOnTheGame() {
  var canvas = Module.canvas;
  function focusGame() {
    if (canvas && document.activeElement !== canvas) canvas.focus({ preventScroll: true });
  }
  focusGame();
  window.addEventListener("focus", focusGame);
  document.addEventListener("pointerdown", focusGame, true);
  // Focus let go to the page itself (a click beside the column) comes back.
  canvas.addEventListener("blur", function () {
    setTimeout(function () {
      if (!document.hidden && (!document.activeElement || document.activeElement === document.body)) focusGame();
    }, 0);
  });
  document.addEventListener("keydown", function (e) {
    if (e.ctrlKey || e.altKey || e.metaKey || /^F\d+$/.test(e.key)) return;
    var t = e.target;
    if (t && (t.tagName === "INPUT" || t.tagName === "TEXTAREA" || t.isContentEditable)) return;
    e.preventDefault();
  }, true);
}

// On a desktop, the line under the column: how to play with the keyboard, in
// the player's language once the game has kept one (English until then),
// with the keys that play the lanes (the game's own: a set it could not play
// with reads as the defaults there too).
function showKeysHint() {
  var line = document.getElementById("keys-hint");
  if (!line || !document.documentElement.classList.contains("desktop")) return;
  var words = {
    francais: { say: "Au clavier : flèches ou Tab pour se déplacer, Entrée pour choisir, Échap pour revenir · colonnes ",
                Space: "Espace" },
    anglais: { say: "Keyboard: arrows or Tab to move, Enter to choose, Esc to go back · lanes ", Space: "Space" },
    chinois: { say: "键盘：方向键或 Tab 移动，回车选择，Esc 返回 · 各列按键 ", Space: "空格" }
  };
  function value(text, section, key) {
    var inside = false, lines = (text || "").split(/\r?\n/);
    for (var i = 0; i < lines.length; ++i) {
      var l = lines[i].trim();
      if (l.charAt(0) === "[") inside = l === "[" + section + "]";
      else if (inside && l.indexOf(key + "=") === 0) return l.slice(key.length + 1).trim();
    }
    return null;
  }
  function show(text) {
    var w = words[value(text, "langue", "langue")] || words.anglais;
    var keys = UTF8ToString(Module._marelle_lane_keys()).split("\t").map(function (k) {
      return k === "Space" ? w.Space : layoutLabels[k] || k;
    });
    line.textContent = w.say + keys.join(" ");
    line.lang = w === words.francais ? "fr" : w === words.chinois ? "zh" : "en";
  }
  var key = Module.marelleStorageKey || "marelle.ini", stored = null;
  try { stored = window.localStorage.getItem(key); } catch (e) { /* no storage: English */ }
  function keep(text) { show(stored = text); }
  keep(stored);
  Module.marelleProgressSaved = keep;
  window.addEventListener("storage", function (e) { if (e.key === key) keep(e.newValue); });
  layoutChanged.push(function () { show(stored); });
}
