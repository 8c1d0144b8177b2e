// ESLint's rules for the page's scripts: its modules (web/src/) and the test's probes, which run
// as a plain script in the page. Copied beside the installed ESLint by web/tools/lint.sh.
import js from "@eslint/js";

const browser = Object.fromEntries(["window", "document", "navigator", "console", "performance", "indexedDB",
  "setTimeout", "clearTimeout", "URL", "URLSearchParams", "TransformStream", "Blob", "sessionStorage", "ImageData", "CustomEvent", "AudioContext", "ResizeObserver", "PerformanceObserver",
  "WebAssembly", "Request", "Response", "caches", "crypto", "fetch", "self"].map((name) => [name, "readonly"]));

export default [
  js.configs.recommended,
  {
    files: ["**/*.js"],
    languageOptions: { ecmaVersion: 2022, sourceType: "module", globals: browser },
    linterOptions: { reportUnusedDisableDirectives: "error" },
    rules: {
      "no-unused-vars": ["error", { caughtErrors: "all" }],
      eqeqeq: "error",
      "prefer-const": "error",
      "no-var": "error",
    },
  },
  {
    files: ["tests/web/page_probes.js"],
    languageOptions: { sourceType: "script" },
  },
];
