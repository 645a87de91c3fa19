// The drawing buffer's pixels per CSS pixel: the device's, at most the game's cap
// (Module.ezPixelCap, set by the game from its quality; the page starts it at 2). SDL sizes the
// canvas by this on every resize, and a change of the cap sends the page a resize of its own.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio__proxy: 'sync',
  emscripten_get_device_pixel_ratio__sig: 'd',
  emscripten_get_device_pixel_ratio: function() {
    var device = (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1.0;
    var cap = Module['ezPixelCap'] > 0 ? Module['ezPixelCap'] : device;
    return Math.min(device, cap);
  },
  // CSS pixels of the top (0) or bottom (1) edge that the display's notch or home bar hides:
  // the safe-area insets, as index.html's #safe-area probe takes them from the CSS.
  ez_safe_inset__sig: 'di',
  ez_safe_inset: function(bottom) {
    var probe = document.getElementById('safe-area');
    if (!probe) return 0;
    var style = getComputedStyle(probe);
    return parseFloat(bottom ? style.paddingBottom : style.paddingTop) || 0;
  },
  ez_set_pixel_cap__sig: 'vd',
  ez_set_pixel_cap: function(cap) {
    if (Module['ezPixelCap'] === cap) return;
    Module['ezPixelCap'] = cap;
    window.dispatchEvent(new Event('resize'));
  },
});
