// The pixel ratio the game draws at: the device's, capped so that a phone
// with a ratio of 3 fills a third fewer pixels than it would and keeps 60
// frames a second. ?pixel_cap=N in the address sets another cap (for
// measuring). SDL reads it for the canvas size, at start and on resizes.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio: function () {
    if (Module.marellePixelCap === undefined) {
      var cap = Number(new URLSearchParams(location.search).get("pixel_cap"));
      Module.marellePixelCap = cap >= 1 && cap <= 4 ? cap : 2;
    }
    return Math.min(window.devicePixelRatio || 1, Module.marellePixelCap);
  },
});
