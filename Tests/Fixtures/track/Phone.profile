model = iPhone6,1
idiom = phone
screenWidth = 180
screenHeight = 320
scale = 1
systemVersion = 8.10
