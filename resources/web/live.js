// The board state, live: one WebSocket to /api/live that comes back by itself when the
// program restarts or the network drops. Shared by every page; the server puts it inline.
"use strict";
// The page's words in its language, as the program put them in the page: never a second
// copy here. Plain data, read as JSON; the default team names are among them.
const velorinaTexts = JSON.parse(document.getElementById("texts").textContent);

// A team without a name shows the default one until the state says otherwise.
document.querySelectorAll("[data-empty]").forEach((element) => {
  if (element.textContent === "") element.textContent = velorinaTexts[element.dataset.empty] || "";
});

function velorinaLive(onState, onConnected) {
  let socket = null;
  let delay = 250;
  const replies = [];
  function connect() {
    const scheme = location.protocol === "https:" ? "wss://" : "ws://";
    socket = new WebSocket(scheme + location.host + "/api/live");
    socket.onopen = () => {
      delay = 250;
      if (onConnected) onConnected(true);
    };
    socket.onmessage = (event) => {
      let data;
      try {
        data = JSON.parse(event.data);
      } catch (e) {
        return;
      }
      if (data && data.v === 1) onState(data);
      else if (data && "status" in data && replies.length) replies.shift()(data);
    };
    socket.onclose = () => {
      if (onConnected) onConnected(false);
      setTimeout(connect, delay);
      delay = Math.min(delay * 2, 4000);
    };
  }
  connect();
  return {
    // Sends an action over the socket; resolves with the server's answer.
    send(message) {
      return new Promise((resolve) => {
        if (!socket || socket.readyState !== WebSocket.OPEN) {
          resolve({ status: 0, error: "offline" });
          return;
        }
        replies.push(resolve);
        socket.send(JSON.stringify(message));
      });
    },
  };
}

// Fills every element with data-field="home.score" (a path into the state) with its value
// (with data-empty="home", the side's word of the page's language while the team has no
// name), and colours elements with data-color="digits" from the state's colours.
function velorinaFill(root, state) {
  root.querySelectorAll("[data-field]").forEach((element) => {
    let value = state;
    for (const key of element.dataset.field.split(".")) value = value == null ? "" : value[key];
    let text = value == null ? "" : String(value);
    // A team without a name of its own is called by the side's word in the page's language.
    const side = element.dataset.empty;
    if (side && state[side] && state[side].named === false) text = velorinaTexts[side] || "";
    if (element.textContent !== text) element.textContent = text;
  });
  root.querySelectorAll("[data-color]").forEach((element) => {
    element.style.color = state.colors[element.dataset.color];
  });
  root.querySelectorAll("[data-dots]").forEach((element) => {
    let value = state;
    for (const key of element.dataset.dots.split(".")) value = value[key];
    const count = Math.max(0, Math.min(9, value | 0));
    element.textContent = "●".repeat(count) + "○".repeat(Math.max(0, 3 - count));
  });
  root.classList.toggle("running", state.clock.running);
  root.classList.toggle("no-period", !state.periodShown);
  root.classList.toggle("no-penalties", !state.penaltiesShown);
  root.dataset.kind = state.clock.kind;
}

// Fills every element with data-timed="home" with one line per penalty shown and a "+N"
// line, touching only the lines whose text changed. The program picks and writes them
// (shownPenalties), as the board window shows them.
function velorinaFillPenalties(root, state) {
  root.querySelectorAll("[data-timed]").forEach((element) => {
    const team = state[element.dataset.timed];
    const shown = (team && team.shownPenalties) || { lines: [], more: "" };
    const entries = shown.more ? shown.lines.concat([shown.more]) : shown.lines;
    while (element.children.length > entries.length) element.lastElementChild.remove();
    while (element.children.length < entries.length)
      element.appendChild(document.createElement("span"));
    entries.forEach((text, i) => {
      const line = element.children[i];
      if (line.textContent !== text) line.textContent = text;
      line.classList.toggle("more", i === shown.lines.length);
    });
  });
}

// Fits each element with data-fit (a box of fixed width, overflow hidden, text-overflow
// ellipsis) to its text: shrunk down to `data-fit` times its own size, then elided by the
// style. Runs again only for an element whose text, width or page size has changed (the
// pages size their fonts from the page's size).
function velorinaFit(root) {
  root.querySelectorAll("[data-fit]").forEach((element) => {
    const key = [element.textContent, element.clientWidth, innerWidth, innerHeight].join("|");
    if (element.dataset.fitted === key) return;
    element.style.fontSize = "";
    const least = parseFloat(element.dataset.fit) || 0.5;
    const width = element.scrollWidth;
    if (width > element.clientWidth && width > 0) {
      const scale = Math.max(least, (0.98 * element.clientWidth) / width);
      element.style.fontSize = (parseFloat(getComputedStyle(element).fontSize) * scale) + "px";
    }
    element.dataset.fitted = key;
  });
}
