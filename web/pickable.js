// A list item that does something when picked: by a click, or from the keyboard (it takes the
// focus with Tab; Enter or Space picks it), so that every error, finding and capture is in reach
// without a mouse.

/** Makes `item` pickable: `action(event)` on a click, Enter or Space. */
export function pickable(item, action) {
  item.tabIndex = 0;
  item.addEventListener("click", action);
  item.addEventListener("keydown", (event) => {
    if (event.key !== "Enter" && event.key !== " ") return;
    event.preventDefault();
    action(event);
  });
  return item;
}
