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
};
