<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="sugarfall" tilewidth="100" tileheight="100" tilecount="81" columns="0">
 <grid orientation="orthogonal" width="1" height="1"/>
 <tile id="0" type="none_tile">
  <image width="100" height="100" source="tiles/none_tile.svg"/>
 </tile>
 <tile id="1" type="pass_through_tile">
  <image width="100" height="100" source="tiles/pass_through_tile.svg"/>
 </tile>
 <tile id="2" type="light_tile">
  <image width="100" height="100" source="tiles/light_tile.svg"/>
 </tile>
 <tile id="3" type="dark_tile">
  <image width="100" height="100" source="tiles/dark_tile.svg"/>
 </tile>
 <tile id="4" type="random_item">
  <image width="100" height="100" source="tiles/random_item.svg"/>
 </tile>
 <tile id="5" type="rainbow">
  <image width="100" height="100" source="tiles/rainbow.svg"/>
 </tile>
 <tile id="6" type="blue">
  <image width="100" height="100" source="tiles/blue.svg"/>
 </tile>
 <tile id="7" type="blue_column_breaker">
  <image width="100" height="100" source="tiles/blue_column_breaker.svg"/>
 </tile>
 <tile id="8" type="blue_row_breaker">
  <image width="100" height="100" source="tiles/blue_row_breaker.svg"/>
 </tile>
 <tile id="9" type="blue_bomb_breaker">
  <image width="100" height="100" source="tiles/blue_bomb_breaker.svg"/>
 </tile>
 <tile id="10" type="blue_x_breaker">
  <image width="100" height="100" source="tiles/blue_x_breaker.svg"/>
 </tile>
 <tile id="11" type="green">
  <image width="100" height="100" source="tiles/green.svg"/>
 </tile>
 <tile id="12" type="green_column_breaker">
  <image width="100" height="100" source="tiles/green_column_breaker.svg"/>
 </tile>
 <tile id="13" type="green_row_breaker">
  <image width="100" height="100" source="tiles/green_row_breaker.svg"/>
 </tile>
 <tile id="14" type="green_bomb_breaker">
  <image width="100" height="100" source="tiles/green_bomb_breaker.svg"/>
 </tile>
 <tile id="15" type="green_x_breaker">
  <image width="100" height="100" source="tiles/green_x_breaker.svg"/>
 </tile>
 <tile id="16" type="orange">
  <image width="100" height="100" source="tiles/orange.svg"/>
 </tile>
 <tile id="17" type="orange_column_breaker">
  <image width="100" height="100" source="tiles/orange_column_breaker.svg"/>
 </tile>
 <tile id="18" type="orange_row_breaker">
  <image width="100" height="100" source="tiles/orange_row_breaker.svg"/>
 </tile>
 <tile id="19" type="orange_bomb_breaker">
  <image width="100" height="100" source="tiles/orange_bomb_breaker.svg"/>
 </tile>
 <tile id="20" type="orange_x_breaker">
  <image width="100" height="100" source="tiles/orange_x_breaker.svg"/>
 </tile>
 <tile id="21" type="purple">
  <image width="100" height="100" source="tiles/purple.svg"/>
 </tile>
 <tile id="22" type="purple_column_breaker">
  <image width="100" height="100" source="tiles/purple_column_breaker.svg"/>
 </tile>
 <tile id="23" type="purple_row_breaker">
  <image width="100" height="100" source="tiles/purple_row_breaker.svg"/>
 </tile>
 <tile id="24" type="purple_bomb_breaker">
  <image width="100" height="100" source="tiles/purple_bomb_breaker.svg"/>
 </tile>
 <tile id="25" type="purple_x_breaker">
  <image width="100" height="100" source="tiles/purple_x_breaker.svg"/>
 </tile>
 <tile id="26" type="red">
  <image width="100" height="100" source="tiles/red.svg"/>
 </tile>
 <tile id="27" type="red_column_breaker">
  <image width="100" height="100" source="tiles/red_column_breaker.svg"/>
 </tile>
 <tile id="28" type="red_row_breaker">
  <image width="100" height="100" source="tiles/red_row_breaker.svg"/>
 </tile>
 <tile id="29" type="red_bomb_breaker">
  <image width="100" height="100" source="tiles/red_bomb_breaker.svg"/>
 </tile>
 <tile id="30" type="red_x_breaker">
  <image width="100" height="100" source="tiles/red_x_breaker.svg"/>
 </tile>
 <tile id="31" type="yellow">
  <image width="100" height="100" source="tiles/yellow.svg"/>
 </tile>
 <tile id="32" type="yellow_column_breaker">
  <image width="100" height="100" source="tiles/yellow_column_breaker.svg"/>
 </tile>
 <tile id="33" type="yellow_row_breaker">
  <image width="100" height="100" source="tiles/yellow_row_breaker.svg"/>
 </tile>
 <tile id="34" type="yellow_bomb_breaker">
  <image width="100" height="100" source="tiles/yellow_bomb_breaker.svg"/>
 </tile>
 <tile id="35" type="yellow_x_breaker">
  <image width="100" height="100" source="tiles/yellow_x_breaker.svg"/>
 </tile>
 <tile id="36" type="marshmallow">
  <image width="100" height="100" source="tiles/marshmallow.svg"/>
 </tile>
 <tile id="37" type="generic_gingerbread">
  <image width="100" height="100" source="tiles/generic_gingerbread.svg"/>
 </tile>
 <tile id="38" type="blue_gingerbread">
  <image width="100" height="100" source="tiles/blue_gingerbread.svg"/>
 </tile>
 <tile id="39" type="green_gingerbread">
  <image width="100" height="100" source="tiles/green_gingerbread.svg"/>
 </tile>
 <tile id="40" type="orange_gingerbread">
  <image width="100" height="100" source="tiles/orange_gingerbread.svg"/>
 </tile>
 <tile id="41" type="purple_gingerbread">
  <image width="100" height="100" source="tiles/purple_gingerbread.svg"/>
 </tile>
 <tile id="42" type="red_gingerbread">
  <image width="100" height="100" source="tiles/red_gingerbread.svg"/>
 </tile>
 <tile id="43" type="yellow_gingerbread">
  <image width="100" height="100" source="tiles/yellow_gingerbread.svg"/>
 </tile>
 <tile id="44" type="chocolate_1">
  <image width="100" height="100" source="tiles/chocolate_1.svg"/>
 </tile>
 <tile id="45" type="chocolate_2">
  <image width="100" height="100" source="tiles/chocolate_2.svg"/>
 </tile>
 <tile id="46" type="chocolate_3">
  <image width="100" height="100" source="tiles/chocolate_3.svg"/>
 </tile>
 <tile id="47" type="chocolate_4">
  <image width="100" height="100" source="tiles/chocolate_4.svg"/>
 </tile>
 <tile id="48" type="chocolate_5">
  <image width="100" height="100" source="tiles/chocolate_5.svg"/>
 </tile>
 <tile id="49" type="chocolate_6">
  <image width="100" height="100" source="tiles/chocolate_6.svg"/>
 </tile>
 <tile id="50" type="generic_rock_candy">
  <image width="100" height="100" source="tiles/generic_rock_candy.svg"/>
 </tile>
 <tile id="51" type="blue_rock_candy">
  <image width="100" height="100" source="tiles/blue_rock_candy.svg"/>
 </tile>
 <tile id="52" type="green_rock_candy">
  <image width="100" height="100" source="tiles/green_rock_candy.svg"/>
 </tile>
 <tile id="53" type="orange_rock_candy">
  <image width="100" height="100" source="tiles/orange_rock_candy.svg"/>
 </tile>
 <tile id="54" type="purple_rock_candy">
  <image width="100" height="100" source="tiles/purple_rock_candy.svg"/>
 </tile>
 <tile id="55" type="red_rock_candy">
  <image width="100" height="100" source="tiles/red_rock_candy.svg"/>
 </tile>
 <tile id="56" type="yellow_rock_candy">
  <image width="100" height="100" source="tiles/yellow_rock_candy.svg"/>
 </tile>
 <tile id="57" type="collectible_1">
  <image width="100" height="100" source="tiles/collectible_1.svg"/>
 </tile>
 <tile id="58" type="collectible_2">
  <image width="100" height="100" source="tiles/collectible_2.svg"/>
 </tile>
 <tile id="59" type="collectible_3">
  <image width="100" height="100" source="tiles/collectible_3.svg"/>
 </tile>
 <tile id="60" type="collectible_4">
  <image width="100" height="100" source="tiles/collectible_4.svg"/>
 </tile>
 <tile id="61" type="collectible_5">
  <image width="100" height="100" source="tiles/collectible_5.svg"/>
 </tile>
 <tile id="62" type="collectible_6">
  <image width="100" height="100" source="tiles/collectible_6.svg"/>
 </tile>
 <tile id="63" type="collectible_7">
  <image width="100" height="100" source="tiles/collectible_7.svg"/>
 </tile>
 <tile id="64" type="collectible_8">
  <image width="100" height="100" source="tiles/collectible_8.svg"/>
 </tile>
 <tile id="65" type="collectible_9">
  <image width="100" height="100" source="tiles/collectible_9.svg"/>
 </tile>
 <tile id="66" type="collectible_10">
  <image width="100" height="100" source="tiles/collectible_10.svg"/>
 </tile>
 <tile id="67" type="collectible_11">
  <image width="100" height="100" source="tiles/collectible_11.svg"/>
 </tile>
 <tile id="68" type="collectible_12">
  <image width="100" height="100" source="tiles/collectible_12.svg"/>
 </tile>
 <tile id="69" type="collectible_13">
  <image width="100" height="100" source="tiles/collectible_13.svg"/>
 </tile>
 <tile id="70" type="collectible_14">
  <image width="100" height="100" source="tiles/collectible_14.svg"/>
 </tile>
 <tile id="71" type="collectible_15">
  <image width="100" height="100" source="tiles/collectible_15.svg"/>
 </tile>
 <tile id="72" type="collectible_16">
  <image width="100" height="100" source="tiles/collectible_16.svg"/>
 </tile>
 <tile id="73" type="collectible_17">
  <image width="100" height="100" source="tiles/collectible_17.svg"/>
 </tile>
 <tile id="74" type="collectible_18">
  <image width="100" height="100" source="tiles/collectible_18.svg"/>
 </tile>
 <tile id="75" type="collectible_19">
  <image width="100" height="100" source="tiles/collectible_19.svg"/>
 </tile>
 <tile id="76" type="collectible_20">
  <image width="100" height="100" source="tiles/collectible_20.svg"/>
 </tile>
 <tile id="77" type="waffle_1">
  <image width="100" height="100" source="tiles/waffle_1.svg"/>
 </tile>
 <tile id="78" type="waffle_2">
  <image width="100" height="100" source="tiles/waffle_2.svg"/>
 </tile>
 <tile id="79" type="waffle_3">
  <image width="100" height="100" source="tiles/waffle_3.svg"/>
 </tile>
 <tile id="80" type="cage_1">
  <image width="100" height="100" source="tiles/cage_1.svg"/>
 </tile>
</tileset>
