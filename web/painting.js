  // ---- Painting the scheme ---------------------------------------------------------------

  const ctx = canvas.getContext('2d', { alpha: false });
  let scale = 1;   // CSS pixels of the browser per pixel of the layout
  let k = 1;       // device pixels per pixel of the layout
  let fitted = false;

  function drawPrimitive(p) {
    const { Shape, LineCap, LineJoin, TextAlign } = schema.enums;
    const box = { left: p.box.left / UNITS, top: p.box.top / UNITS, width: p.box.width / UNITS, height: p.box.height / UNITS };
    switch (p.shape) {
      case Shape.Line:
        if (p.stroke < 0 || p.strokePx <= 0) break;
        ctx.beginPath();
        ctx.moveTo(p.a.x / UNITS, p.a.y / UNITS);
        ctx.lineTo(p.b.x / UNITS, p.b.y / UNITS);
        ctx.lineWidth = p.strokePx;
        ctx.lineCap = p.cap === LineCap.Round ? 'round' : 'butt';
        ctx.strokeStyle = css(p.stroke);
        ctx.stroke();
        break;
      case Shape.Ellipse:
      case Shape.Rectangle:
        ctx.beginPath();
        if (p.shape === Shape.Ellipse)
          ctx.ellipse(box.left + box.width / 2, box.top + box.height / 2, box.width / 2, box.height / 2, 0, 0, 2 * Math.PI);
        else
          ctx.rect(box.left, box.top, box.width, box.height);
        if (p.fill >= 0) {
          ctx.fillStyle = css(p.fill);
          ctx.fill();
        }
        if (p.stroke >= 0 && p.strokePx > 0) {
          ctx.lineWidth = p.strokePx;
          ctx.lineJoin = p.join === LineJoin.Round ? 'round' : 'bevel';
          ctx.strokeStyle = css(p.stroke);
          ctx.stroke();
        }
        break;
      case Shape.Text: {
        const font = fonts[p.font];
        ctx.font = font.css;
        const width = ctx.measureText(p.text).width;
        const centred = p.align === TextAlign.Centre;
        if (p.backdrop >= 0) {
          const pad = p.backdropPadPx, inset = p.backdropInsetPx;
          ctx.fillStyle = css(p.backdrop);
          ctx.fillRect(box.left + box.width / 2 - width / 2 - pad, box.top + inset, width + 2 * pad, box.height - 2 * inset);
        }
        // The text's natural size (advance by line height) centred in the box, or at its top left.
        const x = centred ? box.left + box.width / 2 - width / 2 : box.left;
        const y = centred ? box.top + box.height / 2 - font.height / 2 : box.top;
        ctx.fillStyle = css(p.stroke);
        ctx.fillText(p.text, x, y + font.ascent);
        break;
      }
    }
  }

  // Paints the primitives given over the whole scheme, or only inside the areas (layout units)
  // given, each widened to whole device pixels.
  function paint(areas, primitives) {
    ctx.save();
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    if (areas) {
      ctx.beginPath();
      for (const a of areas) {
        const x0 = Math.floor(a.left / UNITS * k), y0 = Math.floor(a.top / UNITS * k);
        const x1 = Math.ceil((a.left + a.width) / UNITS * k), y1 = Math.ceil((a.top + a.height) / UNITS * k);
        ctx.rect(x0, y0, x1 - x0, y1 - y0);
      }
      ctx.clip();
    }
    ctx.fillStyle = background;
    ctx.fillRect(0, 0, canvas.width, canvas.height);
    ctx.setTransform(k, 0, 0, k, 0, 0);
    ctx.textBaseline = 'alphabetic';
    ctx.textAlign = 'left';
    for (const p of primitives) drawPrimitive(p);
    ctx.restore();
  }

  // ---- Fitting the page to the browser's window ------------------------------------------

  // The browser's zoom, where the browser tells it: a desktop browser of Chromium's family gives
  // the window's outer width in the screen's own pixels, which its zoom leaves alone, and the inner
  // width in CSS pixels, which the zoom enlarges. Below a ratio of ZOOM_FRAME it is the window's
  // frame, not a zoom (the smallest step above 100 % is 110 %). A zoom enlarges the device pixels
  // to a CSS pixel as much, and no screen has fewer than one to its own pixel; it shrinks the inner
  // height as much as the width, below the window's bars. A ratio that breaks either is room the
  // window gives something else (a side panel, the developer tools, a window narrower than the
  // browser allows), not a zoom. A device held in hand reads as 100 %: the page fits its screen,
  // and pinching enlarges it; so does a browser that gives both widths in CSS pixels.
  const ZOOM_FRAME = 1.05;
  function browserZoom() {
    if (heldInHand.matches || !window.outerWidth || !window.innerWidth) return 1;
    const zoom = window.outerWidth / window.innerWidth;
    const zoomed = zoom >= ZOOM_FRAME && zoom <= (window.devicePixelRatio || 1) * ZOOM_FRAME &&
      window.outerHeight * ZOOM_FRAME >= window.innerHeight * zoom;
    return zoomed ? zoom : 1;
  }

  // The page as it would fit the window at 100 %, enlarged by the browser's zoom (WCAG 1.4.4):
  // at 100 % and below it fits the window, above it the scheme and the texts grow with the zoom,
  // and the document scrolls where the page no longer fits; centred where it does.
  function fit() {
    const dpr = window.devicePixelRatio || 1;
    const zoom = browserZoom();
    scale = core.layout_scale(window.innerWidth * zoom, window.innerHeight * zoom);
    const scrolls = W * scale > window.innerWidth + 1 || H * scale > window.innerHeight + 1;
    document.documentElement.classList.toggle('scrolls', scrolls);
    const left = Math.max(0, Math.round((window.innerWidth - W * scale) / 2 * dpr) / dpr);
    const top = Math.max(0, Math.round((window.innerHeight - H * scale) / 2 * dpr) / dpr);
    root.style.transform = 'translate(' + left + 'px, ' + top + 'px) scale(' + scale + ')';
    k = scale * dpr;
    const width = Math.round(W * k), height = Math.round(H * k);
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    paint(null, read('paint_list', 'primitive'));
    fitted = true;
    hideTooltip();
    showTurnHint();
    // The question, centred in the browser's window, at the page's scale.
    if (question) question.style.transform = 'scale(' + scale + ')';
  }

  // ---- A phone or a tablet held upright -------------------------------------------------

  // Where the fitted page makes the options' text smaller than this, and turning the device would
  // make it larger, a hint says to turn it. Only a device one holds (a coarse pointer) turns; a
  // narrow window on a desktop does not. Once closed it stays away for the browser tab's session.
  const SMALLEST_READABLE_PX = 9;
  const TURN_DISMISSED = 'lumenar-turn-hint-closed';
  const turnHint = document.getElementById('turn');
  const heldInHand = window.matchMedia('(pointer: coarse)');

  function turnHintClosed() {
    if (turnHint.dataset.closed === '1') return true;
    try {
      return sessionStorage.getItem(TURN_DISMISSED) === '1';
    } catch {
      return false;  // storage refused (a locked-down profile): closed for this page only
    }
  }

  function showTurnHint() {
    const textPx = fonts[controls.find((c) => c.kind === Kind.OptionButton).font].px;
    const turned = core.layout_scale(window.innerHeight, window.innerWidth);
    // The tab's storage is asked last: its first use waits on the browser, and only a device held
    // upright at a small scale needs to know.
    turnHint.hidden = !heldInHand.matches || textPx * scale >= SMALLEST_READABLE_PX || turned <= scale ||
        turnHintClosed();
  }

  function wireTurnHint() {
    document.getElementById('turn-close').addEventListener('click', () => {
      turnHint.dataset.closed = '1';
      try {
        sessionStorage.setItem(TURN_DISMISSED, '1');
      } catch { /* kept for this page only */ }
      turnHint.hidden = true;
    });
    heldInHand.addEventListener('change', showTurnHint);
  }

  let dprQuery = null;
  function watchPixelRatio() {
    if (dprQuery) dprQuery.removeEventListener('change', onPixelRatio);
    dprQuery = window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
    dprQuery.addEventListener('change', onPixelRatio);
  }
  function onPixelRatio() {
    watchPixelRatio();
    fit();
  }
