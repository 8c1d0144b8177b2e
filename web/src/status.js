// The header's status line: what the page just did, and why the program could not start.
const status = document.getElementById("status");
let statusTimer = null;

// Shows `text`, cleared after `keepMilliseconds` when given.
export function say(text, keepMilliseconds) {
  status.textContent = text;
  clearTimeout(statusTimer);
  if (keepMilliseconds) statusTimer = setTimeout(() => { status.textContent = ""; }, keepMilliseconds);
}

// Puts `parts` in the status line in place of its text, for as long as nothing else is said.
export function offer(...parts) {
  clearTimeout(statusTimer);
  status.replaceChildren(...parts);
}

// Why the program cannot start, on the page rather than only in the console: paragraphs of
// texts and { code } parts.
export function explain(paragraphs) {
  const box = document.getElementById("problem");
  box.replaceChildren(...paragraphs.map((parts) => {
    const p = document.createElement("p");
    for (const part of [].concat(parts)) {
      if (typeof part === "string") {
        p.append(part);
      } else {
        const code = document.createElement("code");
        code.textContent = part.code;
        p.append(code);
      }
    }
    return p;
  }));
  box.hidden = false;
  say("Not started.");
}

export const explained = () => !document.getElementById("problem").hidden;
