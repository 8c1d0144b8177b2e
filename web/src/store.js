// The user's recordings kept in the browser's own storage (IndexedDB) until removed, as
// { name, data } records.
const DATABASE = "kovgraph";
const VERSION = 1;

function openStore() {
  return new Promise((resolve, reject) => {
    const opening = indexedDB.open(DATABASE, VERSION);
    opening.onupgradeneeded = () => opening.result.createObjectStore("recordings", { keyPath: "name" });
    opening.onerror = () => reject(opening.error);
    opening.onsuccess = () => {
      const database = opening.result;
      // A newer build in another tab needs the store: this page lets it go.
      database.onversionchange = () => database.close();
      resolve(database);
    };
  });
}

async function store(mode, work) {
  const database = await openStore();
  return new Promise((resolve, reject) => {
    const transaction = database.transaction("recordings", mode);
    const request = work(transaction.objectStore("recordings"));
    transaction.oncomplete = () => { database.close(); resolve(request && request.result); };
    transaction.onerror = transaction.onabort = () => { database.close(); reject(transaction.error); };
  });
}

export const keep = (name, data) => store("readwrite", (recordings) => recordings.put({ name, data }));
export const forget = (name) => store("readwrite", (recordings) => recordings.delete(name));
export const kept = () => store("readonly", (recordings) => recordings.getAll());
