// Injected into a copy of the report page by check_report.py: measures what
// a reader sees and writes it into the page as JSON (a pre element), which
// chromium --dump-dom hands back. Not part of the page itself.
(function () {
  const out = { width: document.documentElement.clientWidth, height: document.documentElement.scrollHeight,
                texts: 0, small: [], overlaps: [], charts: [], peaks: [], criticals: [], strokes: [] };
  const pt = (px) => px * 0.75;
  document.querySelectorAll('svg.chart').forEach((svg, i) => {
    const box = svg.getBoundingClientRect();
    const scale = box.width / svg.viewBox.baseVal.width;
    const map = svg.getAttribute('data-map').split(' ').map(Number);
    // The plot area in page pixels: from 12 units down to the time axis.
    out.charts.push({ index: i, left: box.left + window.scrollX + map[0] * scale,
                      right: box.left + window.scrollX + 706 * scale,
                      top: box.top + window.scrollY + 12 * scale, bottom: box.top + window.scrollY + map[2] * scale,
                      strokes: [...new Set([...svg.querySelectorAll('polyline')].map((p) => p.getAttribute('stroke')))] });
    const texts = [...svg.querySelectorAll('text')];
    const rects = texts.map((t) => t.getBoundingClientRect());
    texts.forEach((t, k) => {
      out.texts++;
      const size = pt(parseFloat(getComputedStyle(t).fontSize) * scale);
      if (size < 8) out.small.push({ chart: i, text: t.textContent, pt: size });
      for (let j = 0; j < k; j++) {
        const a = rects[k], b = rects[j];
        if (a.left < b.right - 0.5 && b.left < a.right - 0.5 && a.top < b.bottom - 0.5 && b.top < a.bottom - 0.5) {
          out.overlaps.push({ chart: i, a: t.textContent, b: texts[j].textContent });
        }
      }
    });
  });
  // Texts of the page outside the charts.
  const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  for (let n = walker.nextNode(); n; n = walker.nextNode()) {
    const el = n.parentElement;
    if (!n.textContent.trim() || el.closest('svg') || el.closest('#probe') || el.tagName === 'SCRIPT') continue;
    out.texts++;
    const size = pt(parseFloat(getComputedStyle(el).fontSize));
    if (size < 8) out.small.push({ chart: -1, text: n.textContent.trim().slice(0, 40), pt: size });
  }
  // Each peak of the tables against the maximum of the curve it belongs to.
  document.querySelectorAll('td.qp').forEach((td) => {
    const id = td.getAttribute('data-curve'), kind = td.getAttribute('data-kind');
    const line = document.querySelector('polyline.' + kind + '[data-curve="' + id + '"]');
    const entry = { id: id, kind: kind, table: parseFloat(td.textContent), drawn: null, resolution: 0 };
    if (line) {
      const map = line.ownerSVGElement.getAttribute('data-map').split(' ').map(Number);
      let best = -Infinity;
      for (const p of line.getAttribute('points').trim().split(/\s+/)) {
        const y = parseFloat(p.split(',')[1]);
        best = Math.max(best, (map[2] - y) / map[3]);
      }
      entry.drawn = best;
      entry.resolution = 0.005 / map[3] + 0.005;
    }
    out.peaks.push(entry);
  });
  // Each critical duration of the sweep tables against its marked point.
  document.querySelectorAll('td.qc').forEach((td) => {
    const id = td.getAttribute('data-curve');
    const mark = document.querySelector('circle.peak[data-curve="' + id + '"]');
    const entry = { id: id, duration: parseFloat(td.textContent),
                    peak: parseFloat(td.nextElementSibling.textContent), drawn: null, resolution: null };
    if (mark) {
      const map = mark.ownerSVGElement.getAttribute('data-map').split(' ').map(Number);
      entry.drawn = [(parseFloat(mark.getAttribute('cx')) - map[0]) / map[1],
                     (map[2] - parseFloat(mark.getAttribute('cy'))) / map[3]];
      entry.resolution = [0.005 / map[1], 0.005 / map[3] + 0.005];
    }
    out.criticals.push(entry);
  });
  const pre = document.createElement('pre');
  pre.id = 'probe';
  pre.className = 'measured';
  pre.textContent = JSON.stringify(out);
  document.body.appendChild(pre);
})();
