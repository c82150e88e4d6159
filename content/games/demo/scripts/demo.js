// A small tour of drawing and input: shapes bounce around, the mouse paints a circle,
// the number keys 1 to 9 pick the blend mode of the off-screen canvas, the mouse buttons
// paint on it, Space clears it and Escape quits.
var canvas = new Surface(Screen.width, Screen.height, new Color(0, 0, 0, 0));
var shapes = [];

function makeShape(i) {
  return {
    x: 20 + i * 37 % 260, y: 20 + i * 53 % 180,
    dx: 1 + i % 3, dy: 2 - i % 2,
    color: new Color(80 + i * 40 % 176, 200 - i * 30 % 150, 120 + i * 70 % 136, 160)
  };
}

function move(shape) {
  shape.x += shape.dx;
  shape.y += shape.dy;
  if (shape.x < 10 || shape.x > Screen.width - 10) shape.dx = -shape.dx;
  if (shape.y < 10 || shape.y > Screen.height - 10) shape.dy = -shape.dy;
}

function drawShape(shape, i) {
  switch (i % 4) {
    case 0: Screen.filledCircle(shape.x, shape.y, 10, shape.color, true); break;
    case 1: Screen.filledRectangle(shape.x - 8, shape.y - 8, 16, 16, shape.color); break;
    case 2: Screen.filledTriangle(shape.x, shape.y - 10, shape.x + 10, shape.y + 8,
                                  shape.x - 10, shape.y + 8, shape.color); break;
    default: Screen.outlinedEllipse(shape.x, shape.y, 14, 7, shape.color); break;
  }
}

function handleEvents() {
  while (Input.events.length > 0) {
    var event = Input.events.pop();
    if (event.type != EVENT_KEY_DOWN) continue;
    if (event.key == KEY_ESCAPE) Vardel.exit();
    if (event.key == KEY_SPACE) canvas = new Surface(Screen.width, Screen.height, new Color(0, 0, 0, 0));
    if (event.key >= KEY_1 && event.key <= KEY_9) canvas.blendMode = event.key - KEY_1;
  }
}

function paint() {
  var x = Input.mouse.x, y = Input.mouse.y;
  if (Input.mouse.buttons[MOUSE_LEFT]) canvas.filledCircle(x, y, 6, new Color(255, 200, 60, 128));
  if (Input.mouse.buttons[MOUSE_RIGHT]) canvas.filledCircle(x, y, 6, new Color(60, 160, 255, 128));
}

function game() {
  Screen.frameRate = 60;
  for (var i = 0; i < 12; ++i) shapes.push(makeShape(i));
  while (true) {
    handleEvents();
    paint();
    Screen.gradientRectangle(0, 0, Screen.width, Screen.height,
                             new Color(10, 10, 40), new Color(40, 10, 40),
                             new Color(10, 40, 40), new Color(10, 10, 10));
    for (var i = 0; i < shapes.length; ++i) {
      move(shapes[i]);
      drawShape(shapes[i], i);
    }
    Screen.blit(canvas, 0, 0);
    Screen.outlinedCircle(Input.mouse.x, Input.mouse.y, 8, new Color(255, 255, 255), true);
    Screen.flip();
  }
}
