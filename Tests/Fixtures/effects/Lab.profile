screenWidth = 480
screenHeight = 320
scale = 1
