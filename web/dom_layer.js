// The page's own elements over the game's canvas. The program tells it, after a frame that
// changed them, which controls a tap reaches, where they lie and what they say
// (Module.domLayer.show), and what the scene announces (Module.domLayer.announce):
// - over each text field lies a real text input, so a tap on the field opens the phone's
//   keyboard; typing, pasting, autocorrect and input-method composition edit that element, and
//   what it holds goes to the program, which types it by the field's rules and hands the result
//   back. The scene draws the field; the element shows nothing of its own.
// - every other control is a button for screen readers and keyboards, lying over the control
//   but letting taps through to the canvas; pressing it presses the control.
// - what the scene announces (whose turn it is, the card, the points, the win) is said through
//   a live region, in the language the game speaks.
(function () {
  "use strict";
  var canvas = document.getElementById("canvas");
  var layer = document.createElement("div");
  layer.id = "controls";
  canvas.insertAdjacentElement("afterend", layer);
  var live = document.createElement("div");
  live.id = "said";
  live.setAttribute("role", "log");
  live.setAttribute("aria-live", "polite");
  layer.insertAdjacentElement("afterend", live);

  // The game's keys come from the canvas only: a click on it gives it the keys back from
  // wherever they were (SDL keeps the click from focusing it itself).
  canvas.addEventListener("mousedown", function () {
    if (document.activeElement !== canvas) canvas.focus({ preventScroll: true });
  }, true);

  var state = { scene: 0, controls: [], focus: -1, lang: "en" };
  var elements = {};  // by control id, within the scene the program last told of
  var order = "";  // the ids in the order they lie in the layer
  var composing = false;
  var arranging = false;  // the layer is being rebuilt: focus moves are no one's doing
  var justFocused = -1;  // a field the player has just tapped: its caret goes where the game's is

  var input = function (what, id, before, after) {
    return Module.pageInput ? Module.pageInput(what, state.scene, id, before || "", after || "") : 0;
  };
  var held = function (field, what) {
    var caret = field.selectionEnd === null ? field.value.length : field.selectionEnd;
    input(what, Number(field.dataset.id), field.value.slice(0, caret), field.value.slice(caret));
  };

  var makeField = function (id) {
    var field = document.createElement("input");
    field.type = "text";
    field.setAttribute("inputmode", "text");
    field.setAttribute("enterkeyhint", "done");
    field.setAttribute("autocapitalize", "sentences");
    field.dataset.id = id;
    field.addEventListener("focus", function () {
      if (arranging || state.focus === id) return;
      justFocused = id;
      input(0, id);
      justFocused = -1;
    });
    field.addEventListener("blur", function () {
      composing = false;
      if (!arranging && state.focus === id) input(3, id);
    });
    field.addEventListener("compositionstart", function () { composing = true; });
    field.addEventListener("compositionend", function () {
      composing = false;
      held(field, 1);
    });
    field.addEventListener("input", function (e) {
      composing = !!e.isComposing;
      held(field, composing ? 2 : 1);
    });
    field.addEventListener("keydown", function (e) {
      if (e.isComposing || e.keyCode === 229) return;  // the input method's own keys
      if (e.key === "Enter") {
        e.preventDefault();
        field.blur();  // the keyboard's Done: the field is left and the keyboard closes
      } else if (e.key === "Tab") {
        e.preventDefault();
        input(e.shiftKey ? 5 : 4, id);
      } else if (e.key === "Escape") {
        e.preventDefault();
        input(6, id);
      }
    });
    return field;
  };
  var makeButton = function (id) {
    var button = document.createElement("button");
    button.type = "button";
    button.addEventListener("click", function () { input(0, id); });
    return button;
  };

  // The canvas moves up, never the page, as far as the field being typed in needs to stay
  // above the on-screen keyboard.
  var lift = 0;
  var keepInView = function () {
    var view = window.visualViewport;
    var want = 0;
    var field = state.focus >= 0 && elements[state.focus];
    if (view && field && field.tagName === "INPUT") {
      var c = state.controls.find(function (k) { return k.id === state.focus; });
      var room = view.offsetTop + view.height;
      var bottom = canvas.getBoundingClientRect().top + lift + c.y + c.h + 8;
      want = Math.max(0, Math.min(bottom - room, c.y));
    }
    if (want === lift) return;
    lift = want;
    var shift = lift ? "translateY(" + -lift + "px)" : "";
    canvas.style.transform = shift;
    layer.style.transform = shift;
  };
  if (window.visualViewport) {
    window.visualViewport.addEventListener("resize", keepInView);
    window.visualViewport.addEventListener("scroll", function () {
      if (document.scrollingElement) document.scrollingElement.scrollTop = 0;
      keepInView();
    });
  }

  var place = function (element, c, box) {
    element.style.left = box.left + c.x + "px";
    element.style.top = box.top + c.y + "px";
    element.style.width = c.w + "px";
    element.style.height = c.h + "px";
  };

  var show = function (next) {
    if (next.scene !== state.scene) {
      arranging = true;
      layer.textContent = "";
      arranging = false;
      elements = {};
      order = "";
    }
    state = next;
    var box = canvas.getBoundingClientRect();
    var kept = {};
    var ids = [];
    next.controls.forEach(function (c) {
      var kind = c.field ? "INPUT" : "BUTTON";
      var element = elements[c.id];
      if (!element || element.tagName !== kind) element = c.field ? makeField(c.id) : makeButton(c.id);
      kept[c.id] = element;
      ids.push(c.id);
      place(element, c, { left: box.left, top: box.top + lift });
      if (c.field) {
        element.lang = next.lang;
        element.setAttribute("aria-label", c.label);
        var text = c.field.before + c.field.after;
        // What the field's rules made of the typing; never in the middle of a composition.
        var mine = document.activeElement === element;
        if (element.value !== text && !(composing && mine)) {
          element.value = text;
          if (mine) element.setSelectionRange(c.field.before.length, c.field.before.length);
        } else if (justFocused === c.id) {
          element.setSelectionRange(c.field.before.length, c.field.before.length);
        }
      } else {
        if (element.textContent !== c.label) element.textContent = c.label;
        element.lang = next.lang;
        element.setAttribute("aria-disabled", c.dimmed ? "true" : "false");
      }
    });
    arranging = true;
    if (ids.join() !== order) {
      ids.forEach(function (id) { layer.appendChild(kept[id]); });
      Object.keys(elements).forEach(function (id) {
        if (kept[id]) return;
        // The keys go back to the game when the control that had them goes.
        if (document.activeElement === elements[id]) canvas.focus({ preventScroll: true });
        elements[id].remove();
      });
      order = ids.join();
    }
    elements = kept;
    var active = document.activeElement;
    var want = next.focus >= 0 ? kept[next.focus] : null;
    if (want && want.tagName === "INPUT" && active !== want) {
      want.focus({ preventScroll: true });
    } else if (!want && active && active.parentNode === layer && active.tagName === "INPUT") {
      active.blur();
      canvas.focus({ preventScroll: true });
    }
    arranging = false;
    keepInView();
  };

  var announce = function (text, lang) {
    var line = document.createElement("p");
    line.lang = lang;
    line.textContent = text;
    live.appendChild(line);
    while (live.childNodes.length > 4) live.removeChild(live.firstChild);
  };

  Module.domLayer = { show: show, announce: announce };
})();
