# Birthdays in August, one famous birth per line, sorted by day and year.
# Each line gives month/day/year, a colon and a blank, then the name and a
# short note. A year written with a minus sign lies before the common era.
# Dates before 1582, and English dates before 1752, are in the Julian
# calendar, as historians usually give them; all later dates are Gregorian,
# also for countries that still kept the Julian calendar then (Russia).
8/1/-10: Claudius, Roman emperor
8/1/1744: Jean-Baptiste Lamarck, French naturalist
8/1/1818: Maria Mitchell, American astronomer who discovered a comet
8/1/1819: Herman Melville, American novelist (Moby-Dick)
8/1/1920: Henrietta Lacks, American whose cells became the HeLa cell line
8/2/1834: Frederic Auguste Bartholdi, French sculptor (Statue of Liberty)
8/2/1924: James Baldwin, American writer (Go Tell It on the Mountain)
8/2/1942: Isabel Allende, Chilean novelist (The House of the Spirits)
8/3/1811: Elisha Otis, American inventor of the safety elevator
8/3/1867: Stanley Baldwin, British Prime Minister
8/3/1872: Haakon VII, King of Norway
8/3/1887: Rupert Brooke, English poet (The Soldier)
8/4/1792: Percy Bysshe Shelley, English poet
8/4/1834: John Venn, English logician (Venn diagrams)
8/4/1900: Elizabeth Bowes-Lyon, British queen consort, later the Queen Mother
8/4/1901: Louis Armstrong, American jazz trumpeter and singer
8/4/1961: Barack Obama, 44th President of the United States
8/5/1802: Niels Henrik Abel, Norwegian mathematician
8/5/1827: Deodoro da Fonseca, first President of Brazil
8/5/1850: Guy de Maupassant, French short story writer
8/5/1930: Neil Armstrong, American astronaut, first man on the Moon
8/6/1809: Alfred Tennyson, English poet
8/6/1881: Alexander Fleming, Scottish biologist (penicillin)
8/6/1911: Lucille Ball, American comedian (I Love Lucy)
8/6/1928: Andy Warhol, American pop artist
8/7/1876: Mata Hari, Dutch dancer executed as a spy
8/7/1903: Louis Leakey, Kenyan-British archaeologist (human origins)
8/7/1925: M. S. Swaminathan, Indian agricultural scientist (Green Revolution)
8/7/1932: Abebe Bikila, Ethiopian runner, Olympic marathon champion
8/8/1879: Emiliano Zapata, Mexican revolutionary leader
8/8/1902: Paul Dirac, English physicist (quantum mechanics)
8/8/1981: Roger Federer, Swiss tennis player
8/9/1631: John Dryden, English poet and playwright
8/9/1896: Jean Piaget, Swiss psychologist (child development)
8/9/1914: Tove Jansson, Finnish writer and artist (the Moomins)
8/9/1963: Whitney Houston, American singer
8/10/1814: Henri Nestle, German-Swiss founder of the Nestle company
8/10/1874: Herbert Hoover, 31st President of the United States
8/10/1894: V. V. Giri, President of India
8/10/1912: Jorge Amado, Brazilian novelist (Gabriela, Clove and Cinnamon)
8/11/1897: Enid Blyton, English children's writer (The Famous Five)
8/11/1921: Alex Haley, American writer (Roots)
8/11/1950: Steve Wozniak, American computer engineer, co-founder of Apple
8/12/1762: George IV, King of the United Kingdom
8/12/1887: Erwin Schrodinger, Austrian physicist (wave mechanics)
8/12/1911: Cantinflas, Mexican comic film actor
8/12/1919: Vikram Sarabhai, Indian physicist, founder of India's space programme
8/13/1818: Lucy Stone, American suffragist and abolitionist
8/13/1860: Annie Oakley, American sharpshooter
8/13/1899: Alfred Hitchcock, English film director
8/13/1926: Fidel Castro, Cuban revolutionary leader
8/14/1777: Hans Christian Orsted, Danish physicist (electromagnetism)
8/14/1867: John Galsworthy, English novelist (The Forsyte Saga)
8/14/1959: Magic Johnson, American basketball player
8/15/1769: Napoleon Bonaparte, Emperor of the French
8/15/1771: Walter Scott, Scottish novelist (Ivanhoe)
8/15/1872: Sri Aurobindo, Indian philosopher, yogi and nationalist
8/15/1896: Gerty Cori, Czech-American biochemist, Nobel Prize in Medicine
8/15/1912: Julia Child, American cook and television presenter
8/16/1845: Gabriel Lippmann, French physicist (colour photography)
8/16/1888: T. E. Lawrence, British officer and writer (Lawrence of Arabia)
8/16/1913: Menachem Begin, Prime Minister of Israel, Nobel Peace Prize
8/16/1958: Madonna, American singer
8/17/1786: Davy Crockett, American frontiersman and politician
8/17/1887: Marcus Garvey, Jamaican leader of the Pan-African movement
8/17/1893: Mae West, American actress and playwright
8/17/1932: V. S. Naipaul, Trinidad-born British novelist, Nobel Prize
8/18/1587: Virginia Dare, first child born to English parents in the Americas
8/18/1750: Antonio Salieri, Italian composer
8/18/1830: Franz Joseph I, Emperor of Austria
8/18/1934: Roberto Clemente, Puerto Rican baseball player
8/19/1646: John Flamsteed, English astronomer, first Astronomer Royal
8/19/1871: Orville Wright, American aviation pioneer
8/19/1883: Coco Chanel, French fashion designer
8/19/1946: Bill Clinton, 42nd President of the United States
8/20/1778: Bernardo O'Higgins, Chilean independence leader
8/20/1833: Benjamin Harrison, 23rd President of the United States
8/20/1890: H. P. Lovecraft, American horror writer
8/20/1944: Rajiv Gandhi, Prime Minister of India
8/21/1567: Francis de Sales, Savoyard bishop of Geneva and saint
8/21/1789: Augustin-Louis Cauchy, French mathematician
8/21/1893: Lili Boulanger, French composer, first woman to win the Prix de Rome
8/21/1904: Count Basie, American jazz band leader and pianist
8/21/1986: Usain Bolt, Jamaican sprinter
8/22/1862: Claude Debussy, French composer
8/22/1893: Dorothy Parker, American writer and wit
8/22/1904: Deng Xiaoping, Chinese leader
8/22/1920: Ray Bradbury, American writer (Fahrenheit 451)
8/23/1754: Louis XVI, King of France
8/23/1769: Georges Cuvier, French naturalist (comparative anatomy, extinction)
8/23/1912: Gene Kelly, American dancer and actor (Singin' in the Rain)
8/23/1978: Kobe Bryant, American basketball player
8/24/1759: William Wilberforce, English campaigner against the slave trade
8/24/1890: Duke Kahanamoku, Hawaiian swimmer and surfer
8/24/1899: Jorge Luis Borges, Argentine writer
8/24/1929: Yasser Arafat, Palestinian leader, Nobel Peace Prize
8/24/1947: Paulo Coelho, Brazilian novelist (The Alchemist)
8/25/1530: Ivan IV (the Terrible), first Tsar of Russia
8/25/1841: Emil Theodor Kocher, Swiss surgeon, Nobel Prize in Medicine
8/25/1911: Vo Nguyen Giap, Vietnamese general (Dien Bien Phu)
8/25/1918: Leonard Bernstein, American conductor and composer
8/25/1927: Althea Gibson, American tennis player, first black Wimbledon champion
8/26/1743: Antoine Lavoisier, French chemist
8/26/1880: Guillaume Apollinaire, French poet
8/26/1910: Mother Teresa, Albanian-Indian nun, Nobel Peace Prize
8/26/1914: Julio Cortazar, Argentine writer (Hopscotch)
8/26/1918: Katherine Johnson, American mathematician at NASA
8/27/1770: Georg Wilhelm Friedrich Hegel, German philosopher
8/27/1871: Theodore Dreiser, American novelist (An American Tragedy)
8/27/1908: Donald Bradman, Australian cricketer
8/27/1908: Lyndon B. Johnson, 36th President of the United States
8/27/1941: Cesaria Evora, Cape Verdean singer
8/28/1749: Johann Wolfgang von Goethe, German poet (Faust)
8/28/1774: Elizabeth Ann Seton, first American-born saint
8/28/1833: Edward Burne-Jones, English painter
8/28/1957: Ai Weiwei, Chinese artist and activist
8/29/1632: John Locke, English philosopher
8/29/1780: Jean-Auguste-Dominique Ingres, French painter
8/29/1905: Dhyan Chand, Indian field hockey player
8/29/1915: Ingrid Bergman, Swedish actress (Casablanca)
8/29/1958: Michael Jackson, American singer and dancer
8/30/1748: Jacques-Louis David, French painter (The Death of Marat)
8/30/1797: Mary Shelley, English novelist (Frankenstein)
8/30/1871: Ernest Rutherford, New Zealand physicist (atomic nucleus)
8/30/1930: Warren Buffett, American investor
8/31/12: Caligula, Roman emperor
8/31/1821: Hermann von Helmholtz, German physicist and physiologist
8/31/1870: Maria Montessori, Italian physician and educator
8/31/1919: Amrita Pritam, Indian poet and novelist in Punjabi
8/31/1945: Van Morrison, Northern Irish singer and songwriter
