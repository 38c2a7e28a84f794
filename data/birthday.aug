# Birthdays in August, one famous birth per line, sorted by day and year.
# Each line gives month/day/year, a colon and a blank, then the name and a
# short note. A year written with a minus sign lies before the common era.
8/1/1744: Jean-Baptiste Lamarck, French naturalist
8/1/1819: Herman Melville, American novelist (Moby-Dick)
8/4/1792: Percy Bysshe Shelley, English poet
8/4/1901: Louis Armstrong, American jazz trumpeter and singer
8/4/1961: Barack Obama, 44th President of the United States
8/5/1850: Guy de Maupassant, French short story writer
8/5/1930: Neil Armstrong, American astronaut, first man on the Moon
8/6/1809: Alfred Tennyson, English poet
8/6/1881: Alexander Fleming, Scottish biologist (penicillin)
8/7/1876: Mata Hari, Dutch dancer executed as a spy
8/12/1887: Erwin Schrodinger, Austrian physicist (wave mechanics)
8/13/1899: Alfred Hitchcock, English film director
8/15/1769: Napoleon Bonaparte, Emperor of the French
8/15/1771: Walter Scott, Scottish novelist (Ivanhoe)
8/19/1871: Orville Wright, American aviation pioneer
8/19/1883: Coco Chanel, French fashion designer
8/21/1986: Usain Bolt, Jamaican sprinter
8/22/1862: Claude Debussy, French composer
8/22/1904: Deng Xiaoping, Chinese leader
8/24/1899: Jorge Luis Borges, Argentine writer
8/25/1918: Leonard Bernstein, American conductor and composer
8/26/1743: Antoine Lavoisier, French chemist
8/26/1910: Mother Teresa, Albanian-Indian nun, Nobel Peace Prize
8/27/1770: Georg Wilhelm Friedrich Hegel, German philosopher
8/27/1908: Donald Bradman, Australian cricketer
8/28/1749: Johann Wolfgang von Goethe, German poet (Faust)
8/29/1632: John Locke, English philosopher
8/29/1958: Michael Jackson, American singer and dancer
8/30/1797: Mary Shelley, English novelist (Frankenstein)
8/30/1871: Ernest Rutherford, New Zealand physicist (atomic nucleus)
8/31/1870: Maria Montessori, Italian physician and educator
