// The running program as the page sees it: whether its first picture is shown, whether it has
// ended, and the calls into it and the machine's facts that PageBridge offers on Module.
export const run = {
  started: false,  // the first picture is shown
  ended: null,     // once the program has ended: its status and the reason shown
};

export const program = () => window.Module;
export const machine = () => window.Module.kovgraphMachine;
export const canAct = () => run.started && !run.ended;

// A key pressed on the page's own controls, named as a KeyboardEvent names it; `modifiers`
// holds 1 for Shift, 2 for Ctrl, 4 for Alt.
export function pressKey(key, code, modifiers) {
  if (canAct()) program().kovgraphPressKey(key, code || "", modifiers || 0);
}
