// What the page tells whoever listens (the end-to-end test's probes, features added later): DOM
// events on the document named "kovgraph-NAME", with what happened as their detail. Nothing of
// the page waits for a listener.
export function tell(name, detail = {}) {
  document.dispatchEvent(new CustomEvent("kovgraph-" + name, { detail }));
}
