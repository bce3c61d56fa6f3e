model = iPhone7,2
idiom = phone
screenWidth = 375
screenHeight = 667
scale = 2
systemVersion = 8.10
