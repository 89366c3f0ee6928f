// The page around the program: the URL's parameters as its command line, the overlay once the
// scene has ended, the sound opened on the first gesture and a line for what went wrong.
'use strict';
(function () {
  const overlay = document.getElementById('overlay');
  const problem = document.getElementById('problem');
  const canvas = document.getElementById('screen');

  // ?bubbles=10&no-sound is --bubbles=10 --no-sound; virtual=1 is --headless, the scene on the
  // virtual clock, as the desktop's headless runs have it.
  const args = [];
  for (const [name, value] of new URLSearchParams(location.search)) {
    if (name === 'virtual') {
      if (value !== '0') args.push('--headless');
    } else {
      args.push(value === '' ? '--' + name : '--' + name + '=' + value);
    }
  }

  function showProblem(text) {
    problem.textContent = text;
    problem.hidden = false;
  }

  // Browsers let a page make sound only after a gesture of the user's.
  function openAudio() {
    if (window.Module.marbeckAudio) return;
    const Context = window.AudioContext || window.webkitAudioContext;
    if (Context) window.Module.marbeckAudio = new Context();
  }
  window.addEventListener('pointerdown', openAudio, true);
  window.addEventListener('keydown', openAudio, true);
  canvas.addEventListener('contextmenu', event => event.preventDefault());

  window.Module = {
    arguments: args,
    // What the program runs: 1 the scene, 2 the settings, 3 a scene on the virtual clock, 4 its
    // end, with the last frame shown; 0 while the overlay waits.
    marbeckState: 0,
    marbeckRunning(what) {
      window.Module.marbeckState = what;
      overlay.hidden = true;
      canvas.focus();
      if (!window.Module.marbeckFirstFrame) window.Module.marbeckFirstFrame = performance.now();
    },
    marbeckChoice() {
      window.Module.marbeckState = 0;
      overlay.hidden = false;
      document.getElementById('again').focus();
      return new Promise(resolve => {
        const choose = choice => () => {
          overlay.hidden = true;
          resolve(choice);
        };
        document.getElementById('again').onclick = choose(1);
        document.getElementById('settings').onclick = choose(2);
      });
    },
    marbeckProblem(text) {
      showProblem(text);
    },
    marbeckStorageProblem(what, reason) {
      showProblem(what === 'read'
        ? 'The browser refuses its storage (' + reason + '): the settings are the defaults.'
        : 'The settings could not be kept in the browser\'s storage (' + reason + ').');
    },
    print(text) { console.log(text); },
    printErr(text) { console.warn(text); },
  };

  const script = document.createElement('script');
  script.src = 'marbeck.js';
  document.body.appendChild(script);
})();
