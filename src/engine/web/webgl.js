// The WebGL side of the web backend (engine/web/GlRenderer): the atlas pages as textures, the
// texts drawn into them by a 2D canvas, a frame's vertex array drawn by its commands, and the
// blur and glow made on the GPU. Linked into the module with --js-library beside browser.js.
// The page's main thread records a few calls a frame here; the GPU does the drawing.

var ZentarowWebGL = {
  $ZTGL: {
    gl: null,
    pageSize: 2048,
    pages: [],        // atlas page -> texture
    buffer: null,
    main: null,       // the program every triangle is drawn with
    blur: null,       // a one-direction blur of a texture into the bound framebuffer
    copy: null,       // a texture drawn over the whole output, scaled
    effects: {},      // 'blur' | 'glow' -> { frame, small: [fbo, fbo] }
    text: null,       // the 2D canvas texts are drawn on before they go into a page
    textContext: null,
    // A program, compiled and linked without waiting for the GPU: ready() asks for the result.
    program: function (vertex, fragment, attributes) {
      var gl = ZTGL.gl;
      var shader = function (kind, source) {
        var s = gl.createShader(kind);
        gl.shaderSource(s, source);
        gl.compileShader(s);
        return s;
      };
      var p = gl.createProgram();
      p.shaders = [shader(gl.VERTEX_SHADER, vertex), shader(gl.FRAGMENT_SHADER, fragment)];
      p.shaders.forEach(function (s) { gl.attachShader(p, s); });
      attributes.forEach(function (name, i) { gl.bindAttribLocation(p, i, name); });
      gl.linkProgram(p);
      return p;
    },
    // True when the program linked; its uniforms are then looked up once.
    ready: function (p) {
      var gl = ZTGL.gl;
      if (!gl.getProgramParameter(p, gl.LINK_STATUS)) {
        console.warn('zentarow: a WebGL program did not build: ' + gl.getProgramInfoLog(p) + ' ' +
                     p.shaders.map(function (s) { return gl.getShaderInfoLog(s); }).join(' '));
        return false;
      }
      p.uniforms = {};
      var count = gl.getProgramParameter(p, gl.ACTIVE_UNIFORMS);
      for (var i = 0; i < count; ++i) {
        var name = gl.getActiveUniform(p, i).name.replace(/\[0\]$/, '');
        p.uniforms[name] = gl.getUniformLocation(p, name);
      }
      return true;
    },
    texture: function (width, height, format) {
      var gl = ZTGL.gl;
      var t = gl.createTexture();
      gl.bindTexture(gl.TEXTURE_2D, t);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.LINEAR);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
      format = format || gl.RGBA;
      gl.texImage2D(gl.TEXTURE_2D, 0, format, width, height, 0, format, gl.UNSIGNED_BYTE, null);
      return t;
    },
    page: function (index) {
      if (!ZTGL.pages[index]) ZTGL.pages[index] = ZTGL.texture(ZTGL.pageSize, ZTGL.pageSize);
      return ZTGL.pages[index];
    },
    // Sets up the context and programs; false when the page has no usable WebGL.
    start: function (canvas) {
      var options = { alpha: false, antialias: false, depth: false, stencil: false,
                      premultipliedAlpha: true, preserveDrawingBuffer: false };
      var gl = null;
      try {
        gl = canvas.getContext('webgl', options) || canvas.getContext('experimental-webgl', options);
      } catch (e) {
        gl = null;
      }
      if (!gl || gl.getParameter(gl.MAX_TEXTURE_IMAGE_UNITS) < 8 ||
          gl.getParameter(gl.MAX_TEXTURE_SIZE) < ZTGL.pageSize) return false;
      ZTGL.gl = gl;
      var precision = '#ifdef GL_FRAGMENT_PRECISION_HIGH\nprecision highp float;\n#else\n' +
                      'precision mediump float;\n#endif\n';
      // Colours and texels are premultiplied; a corner's colour tints what it samples.
      ZTGL.main = ZTGL.program(
        'attribute vec2 aPos; attribute vec4 aColor; attribute vec2 aUv; attribute float aPage;\n' +
        'uniform vec2 uSize; varying vec4 vColor; varying vec2 vUv; varying float vPage;\n' +
        'void main() {\n' +
        '  vec4 c = clamp(aColor, 0.0, 1.0); vColor = vec4(c.rgb * c.a, c.a);\n' +
        '  vUv = aUv; vPage = aPage;\n' +
        '  gl_Position = vec4(aPos.x / uSize.x * 2.0 - 1.0, 1.0 - aPos.y / uSize.y * 2.0, 0.0, 1.0);\n' +
        '}',
        precision +
        'uniform sampler2D uPages[4]; varying vec4 vColor; varying vec2 vUv; varying float vPage;\n' +
        'void main() {\n' +
        '  vec4 t;\n' +
        '  if (vPage < 0.5) t = texture2D(uPages[0], vUv);\n' +
        '  else if (vPage < 1.5) t = texture2D(uPages[1], vUv);\n' +
        '  else if (vPage < 2.5) t = texture2D(uPages[2], vUv);\n' +
        '  else t = texture2D(uPages[3], vUv);\n' +
        '  gl_FragColor = t * vColor;\n' +
        '}',
        ['aPos', 'aColor', 'aUv', 'aPage']);
      var quad = 'attribute vec2 aPos; varying vec2 vUv;\n' +
                 'void main() { vUv = aPos * 0.5 + 0.5; gl_Position = vec4(aPos, 0.0, 1.0); }';
      // A Gaussian of three texels' deviation along uStep; uBoost first brightens and sharpens
      // the contrast of what it reads, for the glow (as CSS brightness(1.6) contrast(2.2)).
      ZTGL.blur = ZTGL.program(quad, precision +
        'uniform sampler2D uImage; uniform vec2 uStep; uniform float uBoost; varying vec2 vUv;\n' +
        'vec3 boost(vec3 c) {\n' +
        '  if (uBoost < 0.5) return c;\n' +
        '  return clamp((clamp(c * 1.6, 0.0, 1.0) - 0.5) * 2.2 + 0.5, 0.0, 1.0);\n' +
        '}\n' +
        'void main() {\n' +
        '  vec3 sum = vec3(0.0); float total = 0.0;\n' +
        '  for (int i = -8; i <= 8; ++i) {\n' +
        '    float w = exp(-float(i * i) / 18.0);\n' +
        '    sum += w * boost(texture2D(uImage, vUv + uStep * float(i)).rgb); total += w;\n' +
        '  }\n' +
        '  gl_FragColor = vec4(sum / total, 1.0);\n' +
        '}', ['aPos']);
      ZTGL.copy = ZTGL.program(quad, precision +
        'uniform sampler2D uImage; uniform float uGain; varying vec2 vUv;\n' +
        'void main() { gl_FragColor = vec4(texture2D(uImage, vUv).rgb * uGain, 1.0); }', ['aPos']);
      // The three were compiled side by side; one wait for all of them.
      if (![ZTGL.main, ZTGL.blur, ZTGL.copy].every(ZTGL.ready)) {
        // A canvas keeps the kind of context it gave first: the 2D one needs a new element.
        ZTGL.gl = null;
        canvas.parentNode.replaceChild(canvas.cloneNode(false), canvas);
        return false;
      }
      ZTGL.buffer = gl.createBuffer();
      ZTGL.quad = gl.createBuffer();
      gl.bindBuffer(gl.ARRAY_BUFFER, ZTGL.quad);
      gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([-1, -1, 1, -1, -1, 1, 1, 1]), gl.STATIC_DRAW);
      gl.disable(gl.DEPTH_TEST);
      gl.disable(gl.CULL_FACE);
      ZTGL.text = document.createElement('canvas');
      ZTGL.textContext = ZTGL.text.getContext('2d', { willReadFrequently: true });
      canvas.addEventListener('webglcontextlost', function (e) {
        // The page is reloaded when the context comes back: the atlas and the program are gone.
        e.preventDefault();
        console.warn('zentarow: the WebGL context was lost');
      });
      canvas.addEventListener('webglcontextrestored', function () { location.reload(); });
      return true;
    },
    // The main program and its vertex layout, bound for drawing the frame's triangles.
    useMain: function (width, height) {
      var gl = ZTGL.gl, p = ZTGL.main;
      gl.useProgram(p);
      gl.uniform2f(p.uniforms.uSize, width, height);
      gl.uniform1iv(p.uniforms.uPages, [0, 1, 2, 3]);
      for (var i = 0; i < 4; ++i) {
        gl.activeTexture(gl.TEXTURE0 + i);
        gl.bindTexture(gl.TEXTURE_2D, ZTGL.pages[i] || ZTGL.page(0));
      }
      gl.bindBuffer(gl.ARRAY_BUFFER, ZTGL.buffer);
      var stride = 36;
      gl.enableVertexAttribArray(0);
      gl.vertexAttribPointer(0, 2, gl.FLOAT, false, stride, 0);
      gl.enableVertexAttribArray(1);
      gl.vertexAttribPointer(1, 4, gl.FLOAT, false, stride, 8);
      gl.enableVertexAttribArray(2);
      gl.vertexAttribPointer(2, 2, gl.FLOAT, false, stride, 24);
      gl.enableVertexAttribArray(3);
      gl.vertexAttribPointer(3, 1, gl.FLOAT, false, stride, 32);
      gl.enable(gl.BLEND);
    },
    // A full-output quad with a program of the quad's vertex shader.
    drawQuad: function (p) {
      var gl = ZTGL.gl;
      gl.bindBuffer(gl.ARRAY_BUFFER, ZTGL.quad);
      for (var i = 1; i < 4; ++i) gl.disableVertexAttribArray(i);
      gl.enableVertexAttribArray(0);
      gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 8, 0);
      gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
    },
    target: function (width, height) {
      var gl = ZTGL.gl;
      var t = ZTGL.texture(width, height);
      var f = gl.createFramebuffer();
      gl.bindFramebuffer(gl.FRAMEBUFFER, f);
      gl.framebufferTexture2D(gl.FRAMEBUFFER, gl.COLOR_ATTACHMENT0, gl.TEXTURE_2D, t, 0);
      gl.bindFramebuffer(gl.FRAMEBUFFER, null);
      return { texture: t, framebuffer: f, width: width, height: height };
    },
    freeTarget: function (t) {
      ZTGL.gl.deleteTexture(t.texture);
      if (t.framebuffer) ZTGL.gl.deleteFramebuffer(t.framebuffer);
    },
    // The frame so far blurred at a quarter of its size and laid back over it, or its bright
    // parts blurred and added at half strength (the glow); as the 2D canvas renderer does.
    effect: function (glow, width, height, scissor) {
      var gl = ZTGL.gl, name = glow ? 'glow' : 'blur';
      var sw = Math.max(1, Math.round(width / 4)), sh = Math.max(1, Math.round(height / 4));
      var fx = ZTGL.effects[name];
      if (fx && (fx.frame.width !== width || fx.frame.height !== height || fx.small[0].width !== sw)) {
        ZTGL.releaseEffect(name);
        fx = null;
      }
      if (!fx) {
        // RGB, as the output is (it has no alpha): a copy may not add channels.
        fx = ZTGL.effects[name] = { frame: { texture: ZTGL.texture(width, height, gl.RGB), width: width,
                                             height: height },
                                    small: [ZTGL.target(sw, sh), ZTGL.target(sw, sh)] };
      }
      gl.activeTexture(gl.TEXTURE0);
      gl.bindTexture(gl.TEXTURE_2D, fx.frame.texture);
      gl.copyTexSubImage2D(gl.TEXTURE_2D, 0, 0, 0, 0, 0, width, height);
      gl.disable(gl.SCISSOR_TEST);
      gl.disable(gl.BLEND);
      var p = ZTGL.blur;
      gl.useProgram(p);
      gl.uniform1i(p.uniforms.uImage, 0);
      gl.viewport(0, 0, sw, sh);
      var passes = [[fx.frame.texture, fx.small[0], 1 / sw, 0, glow ? 1 : 0],
                    [fx.small[0].texture, fx.small[1], 0, 1 / sh, 0]];
      passes.forEach(function (pass) {
        gl.bindFramebuffer(gl.FRAMEBUFFER, pass[1].framebuffer);
        gl.bindTexture(gl.TEXTURE_2D, pass[0]);
        gl.uniform2f(p.uniforms.uStep, pass[2], pass[3]);
        gl.uniform1f(p.uniforms.uBoost, pass[4]);
        ZTGL.drawQuad(p);
      });
      gl.bindFramebuffer(gl.FRAMEBUFFER, null);
      gl.viewport(0, 0, width, height);
      if (scissor) gl.enable(gl.SCISSOR_TEST);
      var c = ZTGL.copy;
      gl.useProgram(c);
      gl.uniform1i(c.uniforms.uImage, 0);
      gl.uniform1f(c.uniforms.uGain, glow ? 0.5 : 1);
      gl.bindTexture(gl.TEXTURE_2D, fx.small[1].texture);
      if (glow) {
        gl.enable(gl.BLEND);
        gl.blendFunc(gl.ONE, gl.ONE);
      }
      ZTGL.drawQuad(c);
      ZTGL.useMain(width, height);
    },
    releaseEffect: function (name) {
      var fx = ZTGL.effects[name];
      if (!fx) return;
      ZTGL.freeTarget(fx.frame);
      fx.small.forEach(ZTGL.freeTarget);
      delete ZTGL.effects[name];
    },
  },

  // Premultiplied RGBA.
  zt_gl_upload: function (page, x, y, pixels, width, height) {
    var gl = ZTGL.gl;
    gl.activeTexture(gl.TEXTURE0);
    gl.bindTexture(gl.TEXTURE_2D, ZTGL.page(page));
    gl.texSubImage2D(gl.TEXTURE_2D, 0, x, y, width, height, gl.RGBA, gl.UNSIGNED_BYTE,
                     HEAPU8.subarray(pixels, pixels + width * height * 4));
  },

  zt_gl_text_upload: function (page, x, y, width, height, textPtr, textLen, familyPtr, weight,
                               rtl, px, boxWidth, align, margin) {
    var laid = ZT.text(textPtr, textLen, familyPtr, weight, rtl, px, boxWidth);
    // A canvas of the CPU's, only ever grown: reading a few thousand pixels back from it costs
    // less than the copy a GPU canvas would make, and nothing waits for the GPU.
    var canvas = ZTGL.text;
    if (canvas.width < width || canvas.height < height) {
      canvas.width = Math.max(canvas.width, width);
      canvas.height = Math.max(canvas.height, height);
    }
    var ctx = ZTGL.textContext;
    ctx.clearRect(0, 0, width, height);
    ctx.font = laid.font;
    ctx.direction = rtl ? 'rtl' : 'ltr';
    ctx.fillStyle = '#fff';
    ctx.textBaseline = 'middle';
    ctx.textAlign = align === 0 ? 'left' : align === 2 ? 'right' : 'center';
    var lx = align === 0 ? margin : align === 2 ? width - margin : width / 2;
    var n = laid.lines.length;
    for (var i = 0; i < n; ++i) {
      ctx.fillText(laid.lines[i], lx, height / 2 + (i + 0.5 - n / 2) * laid.lineHeight);
    }
    var pixels = ctx.getImageData(0, 0, width, height).data;
    // White text read back unpremultiplied is (255, 255, 255, a); the page keeps (a, a, a, a).
    for (var p = 0; p < pixels.length; p += 4) {
      pixels[p] = pixels[p + 1] = pixels[p + 2] = pixels[p + 3];
    }
    var gl = ZTGL.gl;
    gl.activeTexture(gl.TEXTURE0);
    gl.bindTexture(gl.TEXTURE_2D, ZTGL.page(page));
    gl.texSubImage2D(gl.TEXTURE_2D, 0, x, y, width, height, gl.RGBA, gl.UNSIGNED_BYTE,
                     new Uint8Array(pixels.buffer, pixels.byteOffset, pixels.length));
  },

  zt_gl_submit: function (vertices, vertexCount, commands, commandCount, width, height) {
    var gl = ZTGL.gl, I = HEAP32;
    gl.bindFramebuffer(gl.FRAMEBUFFER, null);
    gl.viewport(0, 0, width, height);
    gl.disable(gl.SCISSOR_TEST);
    ZTGL.useMain(width, height);
    gl.bufferData(gl.ARRAY_BUFFER, HEAPF32.subarray(vertices >> 2, (vertices >> 2) + vertexCount * 9),
                  gl.STREAM_DRAW);
    var scissor = false;
    for (var c = 0; c < commandCount; ++c) {
      var at = (commands >> 2) + c * 6;
      switch (I[at]) {
        case 1: // draw: blend, first, count
          gl.blendFunc(gl.ONE, I[at + 1] ? gl.ONE : gl.ONE_MINUS_SRC_ALPHA);
          gl.drawArrays(gl.TRIANGLES, I[at + 2], I[at + 3]);
          break;
        case 2: // clear: red, green, blue
          gl.clearColor(I[at + 1] / 255, I[at + 2] / 255, I[at + 3] / 255, 1);
          gl.clear(gl.COLOR_BUFFER_BIT);
          break;
        case 3: // clip: on, x, y, width, height (from the top)
          scissor = I[at + 1] !== 0;
          if (scissor) {
            gl.enable(gl.SCISSOR_TEST);
            gl.scissor(I[at + 2], height - I[at + 3] - I[at + 5], I[at + 4], I[at + 5]);
          } else {
            gl.disable(gl.SCISSOR_TEST);
          }
          break;
        case 4: // effect: glow
          ZTGL.effect(I[at + 1] !== 0, width, height, scissor);
          break;
      }
    }
  },

  zt_gl_release_effect: function (glow) {
    ZTGL.releaseEffect(glow ? 'glow' : 'blur');
  },

  zt_gl_read_pixels: function (x, y, width, height, outputHeight, out) {
    var gl = ZTGL.gl;
    var rows = new Uint8Array(width * height * 4);
    gl.readPixels(x, outputHeight - y - height, width, height, gl.RGBA, gl.UNSIGNED_BYTE, rows);
    var line = width * 4;
    for (var r = 0; r < height; ++r) {
      HEAPU8.set(rows.subarray((height - 1 - r) * line, (height - r) * line), out + r * line);
    }
  },
};

autoAddDeps(ZentarowWebGL, '$ZTGL');
mergeInto(LibraryManager.library, ZentarowWebGL);
