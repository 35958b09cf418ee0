// Builds elements from fixed tag names and attributes with text children.
// Text always goes in as a text node, so a server text that holds markup
// shows as the characters it is and can never add elements or handlers.
function buildElement(tag, attributes, children) {
  const element = document.createElement(tag);
  for (const [name, value] of Object.entries(attributes || {})) {
    if (value !== undefined && value !== null) element.setAttribute(name, String(value));
  }
  for (const child of children || []) {
    if (child === undefined || child === null) continue;
    element.append(child instanceof Node ? child : document.createTextNode(String(child)));
  }
  return element;
}
