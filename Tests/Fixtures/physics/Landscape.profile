screenWidth = 320
screenHeight = 240
scale = 1
