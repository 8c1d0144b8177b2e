// The user's recordings kept in the browser's own storage (IndexedDB) until removed, as
// { name, data, size, typed } records: `size` is that of the file given, of which `data` may be
// only the part the program reads; `typed` is the name the page's list gives it, which it keeps.
const DATABASE = "kovgraph";
// 2: the same store as 1, under a version of this build's own, so that an open page of an older
// build is asked to let it go.
const VERSION = 2;
// Another tab of an older build may hold the store and not let it go: the page starts without
// its kept recordings after this long rather than wait for that tab.
const LONGEST_START_WAIT_MS = 1500;

let opened = null;  // the one opening of the store, shared by every request

function openStore() {
  opened ??= new Promise((resolve, reject) => {
    const opening = indexedDB.open(DATABASE, VERSION);
    opening.onupgradeneeded = () => {
      if (!opening.result.objectStoreNames.contains("recordings")) {
        opening.result.createObjectStore("recordings", { keyPath: "name" });
      }
    };
    opening.onerror = () => { opened = null; reject(opening.error); };
    opening.onsuccess = () => {
      const database = opening.result;
      // A newer build in another tab needs the store: this page lets it go, and opens it again
      // when it next needs it.
      database.onversionchange = () => { database.close(); opened = null; };
      resolve(database);
    };
  });
  return opened;
}

async function store(mode, work) {
  const database = await openStore();
  return new Promise((resolve, reject) => {
    const transaction = database.transaction("recordings", mode);
    const request = work(transaction.objectStore("recordings"));
    transaction.oncomplete = () => resolve(request && request.result);
    transaction.onerror = transaction.onabort = () => reject(transaction.error);
  });
}

export const keep = (name, data, size, typed) =>
  store("readwrite", (recordings) => recordings.put({ name, data, size, typed }));
// The name given to a recording kept already, kept with it.
export const keepTypedName = (name, typed) => store("readwrite", (recordings) => {
  const reading = recordings.get(name);
  reading.onsuccess = () => { if (reading.result) recordings.put({ ...reading.result, typed }); };
  return reading;
});
export const forget = (name) => store("readwrite", (recordings) => recordings.delete(name));
export const kept = () => store("readonly", (recordings) => recordings.getAll());

// The kept recordings for the page's start: within LONGEST_START_WAIT_MS, or `null` when the
// store is held by another tab; `late` is then given them once that tab lets it go.
export function keptAtStart(late) {
  const all = kept();
  let waited = false;
  return Promise.race([
    all,
    new Promise((resolve) => setTimeout(() => { waited = true; resolve(null); }, LONGEST_START_WAIT_MS)),
  ]).then((found) => {
    if (found === null && waited) all.then(late, () => {});
    return found;
  });
}
