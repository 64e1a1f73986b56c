// The page's side of the browser edition's HTTP client (platform/web/FetchHttpClient.cpp): one
// fetch a request, ended by an AbortController after the request's time, an answer read piece by
// piece and cut off past its bound. The end goes back to the game through its exported
// zt_fetch_done, and the game takes the bytes with zt_fetch_take. Linked with --js-library.

var ZentarowFetch = {
  $ZF: {
    ended: {}, // id -> { body: Uint8Array, error: Uint8Array } until the game takes it
    finish: function (id, status, body, error) {
      var errorBytes = new TextEncoder().encode(error);
      ZF.ended[id] = { body: body, error: errorBytes };
      _zt_fetch_done(id, status, body.length, errorBytes.length);
    },
    // The answer's bytes, or a refusal once they pass max (the transfer is then cut).
    read: function (response, max, abort) {
      var announced = Number(response.headers.get('Content-Length'));
      if (announced > max) return Promise.reject(ZF.tooLong(max));
      if (!response.body) {
        return response.arrayBuffer().then(function (buffer) {
          if (buffer.byteLength > max) throw ZF.tooLong(max);
          return new Uint8Array(buffer);
        });
      }
      var reader = response.body.getReader();
      var pieces = [];
      var total = 0;
      var next = function () {
        return reader.read().then(function (piece) {
          if (piece.done) return;
          total += piece.value.length;
          if (total > max) {
            abort();
            throw ZF.tooLong(max);
          }
          pieces.push(piece.value);
          return next();
        });
      };
      return next().then(function () {
        var bytes = new Uint8Array(total);
        var at = 0;
        pieces.forEach(function (p) { bytes.set(p, at); at += p.length; });
        return bytes;
      });
    },
    tooLong: function (max) {
      return new Error('the answer is longer than ' + max + ' bytes');
    },
  },

  zt_fetch_start: function (id, methodPtr, urlPtr, headersPtr, bodyPtr, bodyLength, maxAnswerBytes,
                            timeoutMs) {
    var method = UTF8ToString(methodPtr);
    var url = UTF8ToString(urlPtr);
    var init = { method: method, headers: [], credentials: 'omit', cache: 'no-store',
                 redirect: 'error' };
    var status = 0;
    var controller = new AbortController();
    var timedOut = false;
    var timer = setTimeout(function () {
      timedOut = true;
      controller.abort();
    }, timeoutMs);
    init.signal = controller.signal;
    // Ends the request once, after its answer, its failure or its time.
    var end = function (body, error) {
      clearTimeout(timer);
      if (timedOut) error = 'no answer within ' + timeoutMs / 1000 + ' seconds';
      ZF.finish(id, status, body, error);
    };
    try {
      init.headers = JSON.parse(UTF8ToString(headersPtr));
      // The bytes are copied: the game's memory may move once the call returns.
      if (method !== 'GET' && method !== 'HEAD') {
        init.body = HEAPU8.slice(bodyPtr, bodyPtr + bodyLength);
      }
      fetch(url, init).then(function (response) {
        status = response.status;
        return ZF.read(response, maxAnswerBytes, function () { controller.abort(); });
      }).then(function (bytes) {
        end(bytes, '');
      }).catch(function (e) {
        end(new Uint8Array(0), String((e && e.message) || e || 'the request failed'));
      });
    } catch (e) {
      // A header or an address that fetch refuses outright ends after the call, as any other.
      var message = String((e && e.message) || e);
      setTimeout(function () { end(new Uint8Array(0), message); }, 0);
    }
  },
  zt_fetch_start__deps: ['$ZF'],

  zt_fetch_take: function (id, bodyPtr, errorPtr) {
    var ended = ZF.ended[id];
    if (!ended) return;
    delete ZF.ended[id];
    HEAPU8.set(ended.body, bodyPtr);
    HEAPU8.set(ended.error, errorPtr);
  },
  zt_fetch_take__deps: ['$ZF'],
};

mergeInto(LibraryManager.library, ZentarowFetch);
