# The shipped ad settings, but the first network of the start boost's sector, OrrinAds, never fills: its video
# comes from the next network of the sector.
orrinads.fill = no
