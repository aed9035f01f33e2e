#include "pages/html_script.h"

namespace tabulon {
namespace {

// Filter: an entry stays shown when its name or description holds the typed
// text, letter case aside, and, with "new files only" ticked, when the
// legend lists it as new. Sort: a click on Name, Date or Size sorts the
// entries ascending, a second descending, a third restores the set's order;
// entries that compare equal keep the set's order. Names sort in the order
// that the Name head gives (tabulon's own), upper-cased text without it.
constexpr std::string_view kScript = R"js(
(function () {
  "use strict";
  var list = document.querySelector("ol.files");
  var tools = document.querySelector("p.tools");
  var heads = document.querySelectorAll("p.heads > span");
  if (!list || !tools || heads.length < 3) return;
  var rows = Array.prototype.slice.call(list.children);
  var months = "JanFebMarAprMayJunJulAugSepOctNovDec";
  // The name, the date, the size and the description of an entry.
  function cell(row, column) {
    var item = column === 3 ? row.querySelector("pre") : row.children[column];
    return item ? item.textContent : "";
  }
  function places(element, name) {
    var text = element ? element.getAttribute(name) : null;
    return text === null || text === "" ? [] : text.split(" ").map(Number);
  }
  var ranks = places(heads[0], "data-order");
  var keys = [
    function (row, i) {
      return ranks.length === rows.length ? ranks[i] : cell(row, 0).toUpperCase();
    },
    function (row) {
      var m = /^(\d\d)-([A-Z][a-z][a-z])-(\d+)/.exec(cell(row, 1));
      var month = m ? months.indexOf(m[2]) : -1;
      return month < 0 || month % 3 ? -1 : +m[3] * 10000 + (month / 3 + 1) * 100 + +m[1];
    },
    function (row) {
      var m = /^(\d+)(?:\.(\d))?([bkMGTPE]?)$/.exec(cell(row, 2));
      if (!m) return -1;
      return (+m[1] + (m[2] ? +m[2] / 10 : 0)) * Math.pow(1024, "bkMGTPE".indexOf(m[3] || "b"));
    }
  ];
  var texts = rows.map(function (row) {
    return (cell(row, 0) + "\n" + cell(row, 3)).toLowerCase();
  });

  var input = tools.querySelector("input");
  var fresh = tools.querySelector("input[type=checkbox]");
  var isNew = rows.map(function () { return false; });
  places(document.querySelector("p.legend"), "data-new").forEach(function (i) {
    if (i < rows.length) isNew[i] = true;
  });
  var count = document.createElement("output");
  tools.appendChild(document.createTextNode(" "));
  tools.appendChild(count);
  function filter() {
    var query = input.value.toLowerCase();
    var onlyNew = fresh !== null && fresh.checked;
    var shown = 0;
    rows.forEach(function (row, i) {
      var hide = (query !== "" && texts[i].indexOf(query) < 0) || (onlyNew && !isNew[i]);
      if (row.hidden !== hide) row.hidden = hide;
      if (!hide) shown++;
    });
    count.value = query === "" && !onlyNew ? "" : shown + " of " + rows.length + " files";
  }
  input.addEventListener("input", filter);
  if (fresh !== null) fresh.addEventListener("change", filter);
  tools.hidden = false;
  filter();

  var column = -1;
  var direction = 0;
  function sortBy(chosen) {
    if (column !== chosen) {
      column = chosen;
      direction = 1;
    } else if (direction > 0) {
      direction = -1;
    } else {
      column = -1;
      direction = 0;
    }
    for (var c = 0; c < keys.length; c++) {
      if (c === column) {
        heads[c].setAttribute("data-sort", direction > 0 ? "ascending" : "descending");
      } else {
        heads[c].removeAttribute("data-sort");
      }
    }
    var order = rows.map(function (row, i) { return i; });
    if (column >= 0) {
      var values = rows.map(keys[column]);
      order.sort(function (a, b) {
        var x = values[a];
        var y = values[b];
        return x < y ? -direction : x > y ? direction : a - b;
      });
    }
    var fragment = document.createDocumentFragment();
    order.forEach(function (i) { fragment.appendChild(rows[i]); });
    list.appendChild(fragment);
  }
  keys.forEach(function (key, c) {
    var button = document.createElement("button");
    button.type = "button";
    button.textContent = heads[c].textContent;
    button.addEventListener("click", function () { sortBy(c); });
    heads[c].textContent = "";
    heads[c].appendChild(button);
  });
})();
)js";

}  // namespace

std::string_view PageScript() { return kScript; }

}  // namespace tabulon
