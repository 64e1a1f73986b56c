// The browser side of the web backend (engine/web/): drawing on the page's 2D canvas (where
// there is no WebGL; webgl.js draws where there is), text laid
// out and shaped by the browser, Web Audio, and the input and page events the backend polls.
// Linked into the module with --js-library; each function here is one extern "C" declaration
// of engine/web/BrowserCalls.h. Colours arrive as 0..1 floats, points as output pixels.

var ZentarowBrowser = {
  $ZT: {
    canvas: null,
    ctx: null,
    sprites: [],     // sprite id -> canvas holding the white sprite
    tinted: null,    // Maps are made at attach: the library's objects are copied as text
    events: [],      // [kind, x, y] waiting for the next poll
    pointer: null,   // id of the one pointer that is the finger
    measures: null,
    effects: {},
    audio: null,
    clips: [],
    voices: null,
    nextVoice: 1,
    css: function (r, g, b, a) {
      return 'rgba(' + Math.round(r * 255) + ',' + Math.round(g * 255) + ',' +
             Math.round(b * 255) + ',' + Math.max(0, Math.min(1, a)) + ')';
    },
    // A sprite multiplied by a colour, kept per colour at 4 bits a channel: the few colours the
    // game uses each cost one small canvas, and a fading colour does not make a new one a frame.
    tint: function (id, r, g, b) {
      var q = function (c) { return Math.max(0, Math.min(15, Math.round(c * 15))); };
      var key = id * 4096 + q(r) * 256 + q(g) * 16 + q(b);
      var found = ZT.tinted.get(key);
      if (found) return found;
      var base = ZT.sprites[id];
      var out = document.createElement('canvas');
      out.width = base.width;
      out.height = base.height;
      var c = out.getContext('2d');
      c.drawImage(base, 0, 0);
      c.globalCompositeOperation = 'multiply';
      c.fillStyle = 'rgb(' + q(r) * 17 + ',' + q(g) * 17 + ',' + q(b) * 17 + ')';
      c.fillRect(0, 0, out.width, out.height);
      c.globalCompositeOperation = 'destination-in';
      c.drawImage(base, 0, 0);
      if (ZT.tinted.size > 512) ZT.tinted.clear();
      ZT.tinted.set(key, out);
      return out;
    },
    // A quad over an upright rectangle of the sprite (the whole sprite, or one piece of a
    // nine-sliced one) is that rectangle of the sprite laid onto the quad. A piece that samples
    // one line of the sprite (a sliced edge or centre: u or v the same at both ends) stretches a
    // one-pixel band of it. False for any other outline.
    drawUpright: function (ctx, image, fan, at) {
      if (fan.length !== 4) return false;
      var u = function (p) { return at(p, 6); }, v = function (p) { return at(p, 7); };
      var p0 = fan[0], n1 = fan[1], n3 = fan[3], p2 = fan[2];
      // Which neighbour of the first corner lies along u and which along v.
      var alongU = n1, alongV = n3;
      if (v(n1) !== v(p0) || (v(n3) === v(p0) && u(n3) !== u(p0))) {
        alongU = n3;
        alongV = n1;
      }
      if (v(alongU) !== v(p0) || u(alongV) !== u(p0) ||
          u(p2) !== u(alongU) || v(p2) !== v(alongV)) return false;
      var W = image.width, H = image.height;
      var axis = function (from, to, size) {
        var a0 = from * size, a1 = to * size;
        if (Math.abs(a1 - a0) < 1e-6) {
          var start = Math.max(0, Math.min(size - 1, a0 - 0.5));
          return { base: start, span: 1, low: start };
        }
        return { base: a0, span: a1 - a0, low: Math.min(a0, a1) };
      };
      var X = axis(u(p0), u(alongU), W), Y = axis(v(p0), v(alongV), H);
      var ux = (at(alongU, 0) - at(p0, 0)) / X.span, uy = (at(alongU, 1) - at(p0, 1)) / X.span;
      var vx = (at(alongV, 0) - at(p0, 0)) / Y.span, vy = (at(alongV, 1) - at(p0, 1)) / Y.span;
      ctx.setTransform(ux, uy, vx, vy, at(p0, 0) - X.base * ux - Y.base * vx,
                       at(p0, 1) - X.base * uy - Y.base * vy);
      var sw = Math.abs(X.span), sh = Math.abs(Y.span);
      ctx.drawImage(image, X.low, Y.low, sw, sh, X.low, Y.low, sw, sh);
      return true;
    },
    resting: null,   // the timer of a frame loop at rest (see zt_frame_schedule)
    push: function (kind, x, y) {
      ZT.events.push(kind, x, y);
      ZT.wake();
    },
    tick: function () { Module['_zt_animation_frame'](); },
    // An event ends the loop's rest: the frame that takes it runs at the next animation frame.
    wake: function () {
      if (ZT.resting === null) return;
      clearTimeout(ZT.resting);
      ZT.resting = null;
      requestAnimationFrame(ZT.tick);
    },
    // The changed files of zt_persist_file, into IndexedDB in one transaction.
    persistChanged: function (p) {
      var changed = Array.from(p.changed);
      p.changed.clear();
      var left = changed.length;
      var finish = function () {
        if (--p.pending === 0) p.waiters.splice(0).forEach(function (resolve) { resolve(); });
      };
      var done = function (path) {
        return function (error) {
          if (error) console.warn('zentarow: keeping ' + path + ' in the browser storage failed: ' + error);
          if (--left === 0) finish();
        };
      };
      // IDBFS names a mount's database after its mount point; the page says which that is.
      var db = IDBFS.dbs[p.mount];
      if (!db) {
        console.warn('zentarow: no browser storage to keep the records in');
        finish();
        return;
      }
      try {
        var transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
        var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
        changed.forEach(function (entry) {
          var path = entry[0];
          if (entry[1]) {
            IDBFS.removeRemoteEntry(store, path, done(path));
            return;
          }
          IDBFS.loadLocalEntry(path, function (error, local) {
            if (error) done(path)(error); else IDBFS.storeRemoteEntry(store, path, local, done(path));
          });
        });
        // Committed now rather than when the page next idles, which a closing page never does.
        if (transaction.commit) transaction.commit();
      } catch (e) {
        console.warn('zentarow: keeping the records in the browser storage failed: ' + e);
        finish();
      }
    },
    toPixels: function (e) {
      var rect = ZT.canvas.getBoundingClientRect();
      var sx = ZT.canvas.width / Math.max(rect.width, 1);
      var sy = ZT.canvas.height / Math.max(rect.height, 1);
      return [(e.clientX - rect.left) * sx, (e.clientY - rect.top) * sy];
    },
    fontFor: function (family, weight, px) {
      return weight + ' ' + px + 'px "' + family +
             '", "Noto Sans", "Noto Sans CJK JP", "Noto Naskh Arabic UI", sans-serif';
    },
    // Lines broken at line breaks and where the next word would pass the box's width: at spaces,
    // and between two characters only in the scripts written without spaces between words
    // (Japanese and Chinese). A word wider than the box stays whole on its line; the label then
    // draws the text smaller to fit (its best fit), as on the desktop. measure(text) is a width.
    breakLines: function (text, width, measure) {
      var unspaced = /[\u2e80-\u2fdf\u3000-\u30ff\u31f0-\u31ff\u3400-\u9fff\uf900-\ufaff\uff00-\uffef]/;
      var lines = [];
      text.split('\n').forEach(function (paragraph) {
        if (!(width > 0) || measure(paragraph) <= width) {
          lines.push(paragraph);
          return;
        }
        // The pieces a line may end after, each with what joins it to the piece before.
        var pieces = [];
        paragraph.split(' ').forEach(function (word, w) {
          var run = '';
          var first = true;
          var put = function (piece) {
            pieces.push({ text: piece, join: first && w > 0 ? ' ' : '' });
            first = false;
          };
          Array.from(word).forEach(function (ch) {
            if (unspaced.test(ch)) {
              if (run !== '') put(run);
              run = '';
              put(ch);
            } else {
              run += ch;
            }
          });
          if (run !== '' || first) put(run);
        });
        var line = '';
        pieces.forEach(function (piece, i) {
          var next = i === 0 ? piece.text : line + piece.join + piece.text;
          if (line !== '' && measure(next) > width) {
            lines.push(line);
            line = piece.text;
          } else {
            line = next;
          }
        });
        lines.push(line);
      });
      return lines;
    },
    layout: function (text, width) {
      var ctx = ZT.ctx;
      var measure = function (t) { return ctx.measureText(t).width; };
      var lines = ZT.breakLines(text, width, measure);
      var widest = 0;
      lines.forEach(function (l) { widest = Math.max(widest, measure(l)); });
      return { lines: lines, width: widest };
    },
    text: function (textPtr, textLen, familyPtr, weight, rtl, px, boxWidth) {
      var text = UTF8ToString(textPtr, textLen);
      var family = UTF8ToString(familyPtr);
      var font = ZT.fontFor(family, weight, px);
      var key = font + '|' + rtl + '|' + Math.round(boxWidth) + '|' + text;
      var laid = ZT.measures.get(key);
      if (!laid) {
        ZT.ctx.font = font;
        ZT.ctx.direction = rtl ? 'rtl' : 'ltr';
        laid = ZT.layout(text, boxWidth);
        laid.font = font;
        laid.lineHeight = Math.ceil(px * 1.36);
        if (ZT.measures.size > 2000) ZT.measures.clear();
        ZT.measures.set(key, laid);
      }
      return laid;
    },
    audioContext: function () {
      if (!ZT.audio) {
        var Context = window.AudioContext || window.webkitAudioContext;
        ZT.audio = new Context();
        // A page may not sound before the player touches it; the first touch resumes it.
      }
      return ZT.audio;
    },
    startVoice: function (voice) {
      var clip = ZT.clips[voice.clip];
      if (!clip.buffer || voice.stopped) return;
      var context = ZT.audioContext();
      var source = context.createBufferSource();
      source.buffer = clip.buffer;
      source.loop = voice.loop;
      var gain = context.createGain();
      gain.gain.value = voice.gain;
      source.connect(gain).connect(context.destination);
      var offset = voice.offset || 0;
      source.start(0, offset % clip.buffer.duration);
      voice.startedAt = context.currentTime - offset;
      voice.source = source;
      voice.gainNode = gain;
      source.onended = function () {
        if (voice.source === source && !voice.paused) voice.ended = true;
      };
    },
  },

  // Drawing goes through WebGL when asked and the page has it (engine/web/webgl.js): 1 then, and
  // the 2D context here only measures text; else the canvas's own 2D context draws.
  zt_canvas_attach: function (webgl) {
    ZT.tinted = new Map();
    ZT.measures = new Map();
    ZT.voices = new Map();
    ZT.canvas = document.getElementById('game');
    var drawsWithWebGL = !!webgl && ZTGL.start(ZT.canvas);
    ZT.canvas = document.getElementById('game'); // a new one if WebGL gave up half way
    ZT.ctx = drawsWithWebGL ? document.createElement('canvas').getContext('2d')
                            : ZT.canvas.getContext('2d', { alpha: false });
    Module['ztRenderer'] = drawsWithWebGL ? 'webgl' : '2d'; // for the page's tests
    Module['ztBreakLines'] = ZT.breakLines; // the same
    var canvas = ZT.canvas;
    // Reading the canvas's size lays the page out, so it is read again only once the canvas or
    // the pixel ratio may have changed; the canvas is resized by the next frame, never between a
    // frame and its showing, which would show it cleared.
    ZT.fitStale = true;
    var stale = function () { ZT.fitStale = true; };
    if (typeof ResizeObserver === 'function') {
      new ResizeObserver(stale).observe(canvas);
      window.addEventListener('resize', stale);
    } else {
      ZT.fitAlways = true;
    }
    canvas.addEventListener('pointerdown', function (e) {
      if (!e.isPrimary || ZT.pointer !== null) return;
      ZT.pointer = e.pointerId;
      canvas.setPointerCapture(e.pointerId);
      var p = ZT.toPixels(e);
      ZT.push(1, p[0], p[1]);
      if (ZT.audio && ZT.audio.state !== 'running') ZT.audio.resume();
      e.preventDefault();
    });
    // The browser hands on one move per display frame, but keeps the points it measured in
    // between: a quick finger crosses several cells between two of them, and each one counts.
    canvas.addEventListener('pointermove', function (e) {
      if (e.pointerId !== ZT.pointer) return;
      var points = e.getCoalescedEvents ? e.getCoalescedEvents() : [];
      if (points.length === 0) points = [e];
      for (var i = 0; i < points.length; ++i) {
        var p = ZT.toPixels(points[i]);
        ZT.push(2, p[0], p[1]);
      }
      e.preventDefault();
    });
    var lift = function (e) {
      if (e.pointerId !== ZT.pointer) return;
      ZT.pointer = null;
      var p = ZT.toPixels(e);
      ZT.push(3, p[0], p[1]);
      e.preventDefault();
    };
    canvas.addEventListener('pointerup', lift);
    canvas.addEventListener('pointercancel', lift);
    // The long-press menu, the double-tap zoom and the browser's own gestures stay off the game.
    canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
    canvas.addEventListener('touchstart', function (e) { e.preventDefault(); }, { passive: false });
    canvas.addEventListener('touchmove', function (e) { e.preventDefault(); }, { passive: false });
    // The keys the game plays with, numbered as engine/Input.h's Key; the keypad counts with
    // Num Lock on or off. They are the game's, so the page neither scrolls nor moves its focus.
    var keys = { ArrowUp: 0, ArrowDown: 1, ArrowLeft: 2, ArrowRight: 3, Home: 4, PageUp: 5,
                 End: 6, PageDown: 7, ' ': 8, Enter: 9, Backspace: 10, Tab: 11 };
    var keypad = { Numpad8: 0, Numpad2: 1, Numpad4: 2, Numpad6: 3, Numpad7: 4, Numpad9: 5,
                   Numpad1: 6, Numpad3: 7, NumpadEnter: 9 };
    window.addEventListener('keydown', function (e) {
      if (e.repeat) return;
      if (e.key === 'Escape') {
        ZT.push(4, 0, 0);
        return;
      }
      var key = e.code in keypad ? keypad[e.code] : keys[e.key];
      if (key === undefined || e.ctrlKey || e.altKey || e.metaKey) return;
      ZT.push(7, key, 0);
      e.preventDefault();
    });
    // A hidden page is an app sent to the background: the pause is handled at once, in a frame
    // run from the event itself, because a hidden page gets no animation frames to run it in and
    // may be closed before it would.
    var hide = function (hidden) {
      ZT.push(hidden ? 5 : 6, 0, 0);
      if (hidden && Module['_zt_frame_now']) Module['_zt_frame_now']();
    };
    document.addEventListener('visibilitychange', function () { hide(document.hidden); });
    window.addEventListener('pagehide', function () { hide(true); });
    // The browser's back gesture is the phone's back key: the page keeps one history entry of
    // its own to step back from, and puts it back each time.
    history.pushState({ zentarow: true }, '');
    window.addEventListener('popstate', function () {
      ZT.push(4, 0, 0);
      history.pushState({ zentarow: true }, '');
    });
    return drawsWithWebGL ? 1 : 0;
  },
  zt_canvas_attach__deps: ['$ZTGL'],

  zt_canvas_fit: function (out) {
    if (ZT.fitStale || ZT.fitAlways) {
      ZT.fitStale = false;
      var ratio = window.devicePixelRatio || 1;
      var w = Math.max(1, Math.round(ZT.canvas.clientWidth * ratio));
      var h = Math.max(1, Math.round(ZT.canvas.clientHeight * ratio));
      if (ZT.canvas.width !== w || ZT.canvas.height !== h) {
        ZT.canvas.width = w;
        ZT.canvas.height = h;
      }
    }
    HEAP32[out >> 2] = ZT.canvas.width;
    HEAP32[(out >> 2) + 1] = ZT.canvas.height;
  },

  zt_poll_events: function (out, capacity) {
    var n = Math.min(ZT.events.length / 3, capacity);
    for (var i = 0; i < n * 3; ++i) HEAPF32[(out >> 2) + i] = ZT.events[i];
    ZT.events.splice(0, n * 3);
    return n;
  },

  zt_push_event: function (kind) { ZT.push(kind, 0, 0); },

  zt_now_seconds: function () { return performance.now() / 1000; },

  // After each frame: its main-thread time in seconds, for the page's measurements (the last
  // few hundred are kept), how many frames put a new picture on the canvas, the moment the first
  // frame ran and the moment the first picture with the game's pixels was drawn.
  zt_frame_done: function (seconds, changed, drawn) {
    var frames = Module['ztFrames'];
    if (!frames) return;
    var now = performance.now();
    if (frames.count++ === 0) frames.firstAt = now;
    if (changed) frames.shown = (frames.shown || 0) + 1;
    if (changed && drawn && !frames.firstPictureAt) frames.firstPictureAt = now;
    frames.costs.push(seconds * 1000);
    if (frames.costs.length > 600) frames.costs.shift();
  },

  // A hidden page gets no animation frames, and no timer either: it runs no frames at all, as
  // before it rested. A timer that leads to an animation frame is the wait between two of the
  // game's frames, which an event does not cut short; the timer of a rest is.
  zt_frame_schedule: function (delay, animation) {
    if (delay > 0 && !document.hidden && animation) {
      setTimeout(function () { requestAnimationFrame(ZT.tick); }, delay * 1000);
    } else if (delay > 0 && !document.hidden) {
      ZT.resting = setTimeout(function () {
        ZT.resting = null;
        ZT.tick();
      }, delay * 1000);
    } else {
      requestAnimationFrame(ZT.tick);
    }
  },

  zt_frame_begin: function () {
    var ctx = ZT.ctx;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.globalCompositeOperation = 'source-over';
  },

  zt_page_colour: function (r, g, b) {
    var hex = '#' + [r, g, b].map(function (c) {
      return (256 + Math.round(Math.max(0, Math.min(1, c)) * 255)).toString(16).slice(1);
    }).join('');
    if (hex === ZT.pageColour) return;
    ZT.pageColour = hex;
    var meta = document.querySelector('meta[name="theme-color"]');
    if (meta) meta.setAttribute('content', hex);
  },

  zt_clear: function (r, g, b, a) {
    var ctx = ZT.ctx;
    ctx.save();
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.fillStyle = ZT.css(r, g, b, 1);
    ctx.fillRect(0, 0, ZT.canvas.width, ZT.canvas.height);
    ctx.restore();
  },

  zt_fill_polygon: function (points, count, r, g, b, a) {
    var ctx = ZT.ctx, f = points >> 2;
    ctx.beginPath();
    ctx.moveTo(HEAPF32[f], HEAPF32[f + 1]);
    for (var i = 1; i < count; ++i) ctx.lineTo(HEAPF32[f + 2 * i], HEAPF32[f + 2 * i + 1]);
    ctx.closePath();
    ctx.fillStyle = ZT.css(r, g, b, a);
    ctx.fill();
  },

  zt_fill_circle: function (x, y, radius, r, g, b, a) {
    var ctx = ZT.ctx;
    ctx.beginPath();
    ctx.arc(x, y, radius, 0, 2 * Math.PI);
    ctx.fillStyle = ZT.css(r, g, b, a);
    ctx.fill();
  },

  zt_sprite_define: function (id, pixels, width, height) {
    var c = document.createElement('canvas');
    c.width = width;
    c.height = height;
    var image = new ImageData(new Uint8ClampedArray(HEAPU8.subarray(pixels, pixels + width * height * 4)), width, height);
    c.getContext('2d').putImageData(image, 0, 0);
    ZT.sprites[id] = c;
  },

  // Vertices of 8 floats (x, y, r, g, b, a, u, v), three a triangle. Triangles that fan out
  // from one corner with one colour and one mapping (an image's quad or its partial fill, a
  // particle) are drawn as one polygon through one affine transform of the sprite.
  zt_draw_sprite: function (id, vertices, count, add) {
    var ctx = ZT.ctx, f = vertices >> 2, H = HEAPF32;
    var sprite = id >= 0 ? ZT.sprites[id] : null;
    ctx.globalCompositeOperation = add ? 'lighter' : 'source-over';
    var at = function (i, k) { return H[f + i * 8 + k]; };
    var triangles = Math.floor(count / 3);
    var t = 0;
    while (t < triangles) {
      var v0 = t * 3;
      var fan = [v0, v0 + 1, v0 + 2];
      var end = t + 1;
      while (end < triangles) {
        var n = end * 3, last = fan[fan.length - 1];
        var same = true;
        for (var k = 0; k < 8 && same; ++k) {
          same = at(n, k) === at(v0, k) && at(n + 1, k) === at(last, k);
        }
        if (!same) break;
        fan.push(n + 2);
        ++end;
      }
      var r = at(v0, 2), g = at(v0, 3), b = at(v0, 4), a = at(v0, 5);
      if (a > 0) {
        ctx.save();
        ctx.beginPath();
        ctx.moveTo(at(fan[0], 0), at(fan[0], 1));
        for (var i = 1; i < fan.length; ++i) ctx.lineTo(at(fan[i], 0), at(fan[i], 1));
        ctx.closePath();
        if (!sprite) {
          ctx.fillStyle = ZT.css(r, g, b, a);
          ctx.fill();
        } else {
          var image = (r >= 0.999 && g >= 0.999 && b >= 0.999) ? sprite : ZT.tint(id, r, g, b);
          ctx.globalAlpha = Math.min(1, a);
          if (!ZT.drawUpright(ctx, image, fan, at)) {
            // Any other outline (a partial fill): the sprite through the mapping of the first
            // three corners, clipped to the outline.
            var p0 = fan[0], p1 = fan[1], p2 = fan[2];
            var u1 = at(p1, 6) - at(p0, 6), w1 = at(p1, 7) - at(p0, 7);
            var u2 = at(p2, 6) - at(p0, 6), w2 = at(p2, 7) - at(p0, 7);
            var det = u1 * w2 - u2 * w1;
            if (Math.abs(det) > 1e-9) {
              var x1 = at(p1, 0) - at(p0, 0), y1 = at(p1, 1) - at(p0, 1);
              var x2 = at(p2, 0) - at(p0, 0), y2 = at(p2, 1) - at(p0, 1);
              var ax = (x1 * w2 - x2 * w1) / det, ay = (y1 * w2 - y2 * w1) / det;
              var cx = (x2 * u1 - x1 * u2) / det, cy = (y2 * u1 - y1 * u2) / det;
              var ex = at(p0, 0) - ax * at(p0, 6) - cx * at(p0, 7);
              var ey = at(p0, 1) - ay * at(p0, 6) - cy * at(p0, 7);
              ctx.clip();
              ctx.setTransform(ax / image.width, ay / image.width, cx / image.height,
                               cy / image.height, ex, ey);
              ctx.drawImage(image, 0, 0);
            }
          }
        }
        ctx.restore();
      }
      t = end;
    }
    ctx.globalCompositeOperation = 'source-over';
  },

  // Points of 7 floats (x, y, width, r, g, b, a); each segment takes its start's colour and the
  // mean of its ends' widths, with round joins.
  zt_draw_line_strip: function (points, count) {
    var ctx = ZT.ctx, f = points >> 2, H = HEAPF32;
    ctx.lineCap = 'round';
    ctx.lineJoin = 'round';
    for (var i = 0; i + 1 < count; ++i) {
      var p = f + i * 7, q = p + 7;
      ctx.beginPath();
      ctx.moveTo(H[p], H[p + 1]);
      ctx.lineTo(H[q], H[q + 1]);
      ctx.lineWidth = Math.max(0.5, (H[p + 2] + H[q + 2]) / 2);
      ctx.strokeStyle = ZT.css((H[p + 3] + H[q + 3]) / 2, (H[p + 4] + H[q + 4]) / 2,
                               (H[p + 5] + H[q + 5]) / 2, (H[p + 6] + H[q + 6]) / 2);
      ctx.stroke();
    }
  },

  zt_measure_text: function (textPtr, textLen, familyPtr, weight, rtl, px, boxWidth, out) {
    var laid = ZT.text(textPtr, textLen, familyPtr, weight, rtl, px, boxWidth);
    HEAPF32[out >> 2] = laid.width;
    HEAPF32[(out >> 2) + 1] = laid.lines.length * laid.lineHeight;
  },

  // align: 0 left, 1 centre, 2 right, of the block in its box as of each line in the block.
  zt_draw_text: function (textPtr, textLen, familyPtr, weight, rtl, px, r, g, b, a,
                          cx, cy, boxWidth, align) {
    var laid = ZT.text(textPtr, textLen, familyPtr, weight, rtl, px, boxWidth);
    var ctx = ZT.ctx;
    ctx.font = laid.font;
    ctx.direction = rtl ? 'rtl' : 'ltr';
    ctx.fillStyle = ZT.css(r, g, b, a);
    ctx.textBaseline = 'middle';
    var left = align === 0 ? cx - boxWidth / 2
             : align === 2 ? cx + boxWidth / 2 - laid.width : cx - laid.width / 2;
    var top = cy - laid.lines.length * laid.lineHeight / 2;
    ctx.textAlign = align === 0 ? 'left' : align === 2 ? 'right' : 'center';
    var x = align === 0 ? left : align === 2 ? left + laid.width : left + laid.width / 2;
    for (var i = 0; i < laid.lines.length; ++i) {
      ctx.fillText(laid.lines[i], x, top + (i + 0.5) * laid.lineHeight);
    }
  },

  zt_set_clip: function (on, x, y, w, h) {
    var ctx = ZT.ctx;
    // The clip is the only state saved between calls, so restore drops it.
    if (ZT.clipped) {
      ctx.restore();
      ZT.clipped = false;
    }
    if (on) {
      ctx.save();
      ctx.beginPath();
      ctx.rect(x, y, w, h);
      ctx.clip();
      ZT.clipped = true;
    }
  },

  // The frame so far, blurred (laid back over it) or its bright parts glowing (added to it).
  zt_apply_effect: function (glow) {
    var name = glow ? 'glow' : 'blur';
    var scratch = ZT.effects[name];
    var w = ZT.canvas.width, h = ZT.canvas.height;
    if (!scratch) {
      scratch = ZT.effects[name] = document.createElement('canvas');
    }
    // A small copy blurred and stretched back: a wide, soft blur for little work.
    var sw = Math.max(1, Math.round(w / 4)), sh = Math.max(1, Math.round(h / 4));
    if (scratch.width !== sw || scratch.height !== sh) {
      scratch.width = sw;
      scratch.height = sh;
    }
    var s = scratch.getContext('2d');
    s.filter = glow ? 'brightness(1.6) contrast(2.2) blur(3px)' : 'blur(3px)';
    s.drawImage(ZT.canvas, 0, 0, sw, sh);
    var ctx = ZT.ctx;
    ctx.save();
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalCompositeOperation = glow ? 'lighter' : 'source-over';
    ctx.globalAlpha = glow ? 0.5 : 1;
    ctx.imageSmoothingEnabled = true;
    ctx.drawImage(scratch, 0, 0, w, h);
    ctx.restore();
  },

  zt_release_effect: function (glow) {
    delete ZT.effects[glow ? 'glow' : 'blur'];
  },

  zt_read_pixels: function (x, y, w, h, out) {
    var data = ZT.ctx.getImageData(x, y, w, h).data;
    HEAPU8.set(data, out);
  },

  // The frame as PNG or JPEG bytes, written into the file system at path; 0 on failure.
  zt_write_canvas_image: function (pixels, w, h, jpeg, pathPtr) {
    try {
      var c = document.createElement('canvas');
      c.width = w;
      c.height = h;
      c.getContext('2d').putImageData(
          new ImageData(new Uint8ClampedArray(HEAPU8.subarray(pixels, pixels + w * h * 4)), w, h), 0, 0);
      var url = c.toDataURL(jpeg ? 'image/jpeg' : 'image/png');
      var bytes = Uint8Array.from(atob(url.substring(url.indexOf(',') + 1)), function (ch) {
        return ch.charCodeAt(0);
      });
      FS.writeFile(UTF8ToString(pathPtr), bytes);
      return 1;
    } catch (e) {
      return 0;
    }
  },

  // Records live in IndexedDB through IDBFS, which the page loads into /persist at start. The
  // files a run of the game's code changed (a frame, the start, the pause of a hidden page) are
  // put into the database together once that run returns, in one transaction in IDBFS's own
  // layout: a path's several writes in one frame cost one, and a page closed right after a save
  // still keeps it, where a whole-folder sync (which first reads the database back) would be cut
  // short.
  zt_persist_file: function (pathPtr, removed) {
    var p = Module['ztPersist'];
    if (!p.changed) p.changed = new Map();
    if (p.changed.size === 0) {
      p.pending++;
      queueMicrotask(function () { ZT.persistChanged(p); });
    }
    p.changed.set(UTF8ToString(pathPtr), !!removed);
  },
  zt_persist_file__deps: ['$FS', '$IDBFS'],

  // The share panel's ways (app/web/WebShare.h). Outcomes: 0 done, 1 failed, 2 pending (the
  // browser answers later, read by zt_share_outcome), 3 cancelled by the player.
  zt_share_offers: function (way) {
    try {
      if (way === 0) return navigator.clipboard && navigator.clipboard.writeText ? 1 : 0;
      if (way === 1) return 'download' in document.createElement('a') ? 1 : 0;
      var probe = new File([new Uint8Array(1)], 'Zentarow.jpg', { type: 'image/jpeg' });
      return navigator.share && navigator.canShare && navigator.canShare({ files: [probe] }) ? 1 : 0;
    } catch (e) {
      return 0;
    }
  },

  zt_share_start: function (way, textPtr, textLen, pathPtr) {
    var text = UTF8ToString(textPtr, textLen);
    var path = UTF8ToString(pathPtr);
    var picture = null;
    try {
      picture = new Blob([FS.readFile(path)], { type: /\.png$/i.test(path) ? 'image/png' : 'image/jpeg' });
    } catch (e) { /* no picture taken: the text alone */ }
    var name = 'Zentarow-' + new Date().toISOString().slice(0, 19).replace(/[-:]/g, '').replace('T', '-') +
               (picture && picture.type === 'image/png' ? '.png' : '.jpg');
    if (way === 1) {
      if (!picture) return 1;
      var link = document.createElement('a');
      link.href = URL.createObjectURL(picture);
      link.download = name;
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
      return 0;
    }
    ZT.shareOutcome = 2;
    // The answer is read by the next frame: a resting loop runs it now.
    var settle = function (outcome) {
      ZT.shareOutcome = outcome;
      ZT.wake();
    };
    var failed = function (e) {
      if (e && e.name === 'AbortError') return settle(3);
      console.warn('zentarow: sharing did not work: ' + e);
      settle(1);
    };
    try {
      if (way === 2) {
        var shared = { text: text };
        if (picture) shared.files = [new File([picture], name, { type: picture.type })];
        navigator.share(shared).then(function () { settle(0); }, failed);
        return 2;
      }
      // Copy: the text, and the picture as PNG (the one picture type every clipboard takes).
      if (!picture || !window.ClipboardItem) {
        navigator.clipboard.writeText(text).then(function () { settle(0); }, failed);
        return 2;
      }
      var png = createImageBitmap(picture).then(function (bitmap) {
        var canvas = document.createElement('canvas');
        canvas.width = bitmap.width;
        canvas.height = bitmap.height;
        canvas.getContext('2d').drawImage(bitmap, 0, 0);
        return new Promise(function (resolve) { canvas.toBlob(resolve, 'image/png'); });
      });
      var item = new ClipboardItem({ 'text/plain': new Blob([text], { type: 'text/plain' }),
                                     'image/png': png });
      navigator.clipboard.write([item]).then(function () { settle(0); }, function (e) {
        // A clipboard that takes no pictures still takes the text.
        navigator.clipboard.writeText(text).then(function () { settle(0); }, failed);
      });
      return 2;
    } catch (e) {
      failed(e);
      return 1;
    }
  },

  zt_share_outcome: function () { return ZT.shareOutcome === undefined ? 1 : ZT.shareOutcome; },

  zt_audio_load: function (pathPtr) {
    var id = ZT.clips.length;
    var clip = { buffer: null, failed: false, waiting: [] };
    ZT.clips.push(clip);
    var url = UTF8ToString(pathPtr) + '.wav';
    fetch(url).then(function (response) {
      if (!response.ok) throw new Error(response.status);
      return response.arrayBuffer();
    }).then(function (bytes) {
      return ZT.audioContext().decodeAudioData(bytes);
    }).then(function (buffer) {
      clip.buffer = buffer;
      clip.waiting.splice(0).forEach(function (voice) { ZT.startVoice(voice); });
    }).catch(function (e) {
      clip.failed = true;
      console.warn('zentarow: no sound ' + url + ' (' + e + ')');
    });
    return id;
  },

  zt_audio_play: function (clipId, loop, gain) {
    var clip = ZT.clips[clipId];
    if (!clip || clip.failed) return -1;
    var voice = { clip: clipId, loop: !!loop, gain: gain, paused: false, stopped: false, ended: false };
    var id = ZT.nextVoice++;
    ZT.voices.set(id, voice);
    if (clip.buffer) ZT.startVoice(voice); else clip.waiting.push(voice);
    return id;
  },

  zt_audio_pause: function (id) {
    var voice = ZT.voices.get(id);
    if (!voice || voice.paused || voice.ended || voice.stopped) return;
    voice.paused = true;
    if (voice.source) {
      voice.offset = ZT.audio.currentTime - voice.startedAt;
      var source = voice.source;
      voice.source = null;
      source.stop();
    }
  },
  zt_audio_resume: function (id) {
    var voice = ZT.voices.get(id);
    if (!voice || !voice.paused) return;
    voice.paused = false;
    ZT.startVoice(voice);
  },
  zt_audio_stop: function (id) {
    var voice = ZT.voices.get(id);
    if (!voice) return;
    voice.stopped = true;
    if (voice.source) {
      var source = voice.source;
      voice.source = null;
      source.stop();
    }
    ZT.voices.delete(id);
  },
  // 0 gone, 1 sounding (or about to, once its clip is loaded), 2 paused.
  zt_audio_state: function (id) {
    var voice = ZT.voices.get(id);
    if (!voice || voice.stopped || voice.ended) {
      if (voice) ZT.voices.delete(id);
      return 0;
    }
    return voice.paused ? 2 : 1;
  },
  zt_audio_gain: function (id, gain) {
    var voice = ZT.voices.get(id);
    if (!voice) return;
    voice.gain = gain;
    if (voice.gainNode) voice.gainNode.gain.value = gain;
  },
};

autoAddDeps(ZentarowBrowser, '$ZT');
mergeInto(LibraryManager.library, ZentarowBrowser);
